// The checker's parts: name suggestions, its argument roles against the
// engine's command table, and the game reader it shares with other tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/bound_format.h"
#include "archive/image_size_field.h"
#include "platform/encoding.h"
#include "player/engine/command_table.h"
#include "support/bound_game.h"
#include "support/test_player.h"
#include "tools/check/command_roles.h"
#include "tools/check/suggest.h"
#include "tools/game_files/game_source.h"

namespace kobri {
namespace {

using testing::TempFolder;

// Each case gives two names and the distance EditDistance must return. "ab" to "ba" is 1, so
// swapping two neighbouring letters costs one edit, not two. "<setflag" to "<SetFlag" is 0, so
// letter case is ignored. "kitten" to "sitting" is 3: two substitutions and one insertion.
TEST(Suggest, EditDistanceCountsSwapsAsOneAndIgnoresCase) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        size_t distance;
    } cases[] = {
        {u"<SetFalg", u"<SetFlag", 1}, {u"<setflag", u"<SetFlag", 0}, {u"<SetFlg", u"<SetFlag", 1},
        {u"abc", u"", 3},              {u"kitten", u"sitting", 3},    {u"ab", u"ba", 1},
    };
    // The failure message names the first word, converted to UTF-8 so that gtest can print it.
    for (const auto& c : cases)
        EXPECT_EQ(check::EditDistance(c.a, c.b), c.distance) << Utf16ToUtf8(c.a);
}

// ClosestName answers only when a listed name lies within a slip of the word. "<SetFalg" and
// "<Hlod" are each one swap from a listed name, while "<Foo" and "<SetCounter" are too far from
// every name and give nullopt.
TEST(Suggest, ClosestNameOnlyWithinASlip) {
    const std::vector<std::u16string> names = {u"<SetFlag", u"<SetFontSize", u"<Hold", u"<END"};
    EXPECT_EQ(check::ClosestName(u"<SetFalg", names), u"<SetFlag");
    EXPECT_EQ(check::ClosestName(u"<Hlod", names), u"<Hold");
    EXPECT_EQ(check::ClosestName(u"<Foo", names), std::nullopt);
    EXPECT_EQ(check::ClosestName(u"<SetCounter", names), std::nullopt);
    EXPECT_EQ(check::ClosestName(u"<Hold", names), std::nullopt);  // never the word itself
}

// The roles name keywords and positions; a keyword renamed or an argument
// moved in the engine's table must not leave them pointing at nothing.
TEST(ArgumentRoles, AgreeWithTheCommandTable) {
    // Each role's keyword is looked up in the engine's table by a linear scan, and the scan keeps
    // the last entry that matches.
    for (const check::ArgumentRole& role : check::ArgumentRoles()) {
        const std::string keyword = Utf16ToUtf8(role.keyword);
        const CommandEntry* entry = nullptr;
        for (const CommandEntry& e : CommandTable())
            if (e.keyword == role.keyword) entry = &e;
        ASSERT_NE(entry, nullptr) << keyword;
        // The role's argument indexes the entry's kinds string, so it has to be below that
        // string's length before the kind is read from it.
        ASSERT_LT(static_cast<size_t>(role.argument), entry->kinds.size()) << keyword;
        const char kind = entry->kinds[static_cast<size_t>(role.argument)];
        // The argument of a Script, Picture, SpriteSheet, Music, Sound or CalcOperator role must
        // be of kind 'T', and the argument of any other role must not be.
        switch (role.role) {
            case check::ArgRole::Script:
            case check::ArgRole::Picture:
            case check::ArgRole::SpriteSheet:
            case check::ArgRole::Music:
            case check::ArgRole::Sound:
            case check::ArgRole::CalcOperator:
                EXPECT_EQ(kind, 'T') << keyword << " " << role.argument;
                break;
            default:
                EXPECT_NE(kind, 'T') << keyword << " " << role.argument;
        }
    }
}

TEST(GameSource, FindsLooseFilesAsThePlayerDoes) {
    TempFolder game;
    game.Write("top.txt", "<END>\r\n");
    game.Write("Pics/Sky.bmp", "sky");
    game.Write("b.txt", "b");
    // The path ends in a slash. DisplayName below still joins the folder and the file name with a
    // single slash.
    const GameSource source = GameSource::Open(game.path() + "/");
    EXPECT_EQ(source.kind(), GameSource::Kind::Folder);
    // The listing holds b.txt and then top.txt, and Pics/Sky.bmp is not in it.
    EXPECT_EQ(source.ListFiles(), (std::vector<std::string>{"b.txt", "top.txt"}));

    // Script names separate folders with a backslash, and Find matches them against the folder's
    // real entries.
    const GameFile exact = source.Find(u"Pics\\Sky.bmp");
    EXPECT_TRUE(exact.found);
    EXPECT_FALSE(exact.caseOnly);
    // A name that differs only in letter case is still found. caseOnly is set, and name holds the
    // spelling on disk with a forward slash.
    const GameFile other = source.Find(u"pics\\SKY.BMP");
    EXPECT_TRUE(other.found);
    EXPECT_TRUE(other.caseOnly);
    EXPECT_EQ(other.name, "Pics/Sky.bmp");
    EXPECT_EQ(source.DisplayName(other), game.path() + "/Pics/Sky.bmp");
    EXPECT_EQ(source.Read(other, 100), "sky");
    // Read takes a byte limit. The three-byte file read under a limit of 2 throws GameFileError
    // instead of returning cut-off text.
    EXPECT_THROW(source.Read(other, 2), GameFileError);
    // Find does not match a folder entry as a file.
    EXPECT_FALSE(source.Find(u"Pics").found);  // a folder is no file
    EXPECT_FALSE(source.Find(u"none.bmp").found);
}

TEST(GameSource, ReadsStoredFilesWithTheDisguiseUndone) {
    TempFolder folder;
    // A stand-in player image of 3000 bytes with its size field, then an
    // index and the stored files as the binder writes them.
    std::string image(3000, 'P');
    // The begin marker sits at byte 100 and the size field at byte 200. Both lie inside the 3000
    // bytes that the field itself declares, so the archive starts at byte 3000.
    image.replace(100, kBeginMarker.size(), kBeginMarker);
    const std::string field = ImageSizeTag() + "000000003000;";
    image.replace(200, field.size(), field);
    std::string big(50000, '\0');
    // i * 13 cut down to a char runs through every byte value over the 50000 bytes. A read that
    // drops or shifts bytes therefore fails the comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 13);
    const std::vector<std::pair<std::string, std::string>> files = {{"top.txt", "<END>\r\n"},
                                                                    {"Big.bmp", big}};
    const std::string game = folder.Write("game", image + testing::ArchiveBytes(files));
    folder.Write("beside.wav", "loose");

    const GameSource source = GameSource::Open(game);
    EXPECT_EQ(source.kind(), GameSource::Kind::Bound);
    // firstScript asks for "TOP.txt" while the archive stores "top.txt", so Find reports a
    // case-only match. The display name of a stored file is its bare name, without the program's
    // path.
    EXPECT_EQ(source.firstScript(), u"TOP.txt");
    // The stored files are listed in the order they were bound, not sorted by name.
    EXPECT_EQ(source.ListFiles(), (std::vector<std::string>{"top.txt", "Big.bmp"}));
    const GameFile top = source.Find(source.firstScript());
    EXPECT_TRUE(top.found);
    EXPECT_TRUE(top.caseOnly);
    EXPECT_EQ(source.DisplayName(top), "top.txt");
    EXPECT_EQ(source.Read(top, 1 << 20), "<END>\r\n");
    const GameFile picture = source.Find(u"Big.bmp");
    EXPECT_FALSE(picture.caseOnly);
    // The 50000 bytes fit under the limit of 1 << 20 (1048576) and must come back byte for byte.
    EXPECT_EQ(source.Read(picture, 1 << 20), big);

    // Loose files beside a bound game only under their prefix.
    EXPECT_FALSE(source.Find(u"beside.wav").found);
    // Only with the "UnBinded#" prefix does Find look beside the program file for a loose file.
    const GameFile beside = source.Find(u"UnBinded#beside.wav");
    EXPECT_TRUE(beside.found);
    EXPECT_EQ(source.Read(beside, 100), "loose");
}

// Open rejects four inputs: a folder without top.txt, a path that does not exist, a 100000-byte
// file of 'x' with no size field, and the image below.
TEST(GameSource, RefusesWhatIsNoGame) {
    TempFolder folder;
    EXPECT_THROW(GameSource::Open(folder.path()), GameOpenError);  // no top.txt
    EXPECT_THROW(GameSource::Open(folder.path() + "/missing"), GameOpenError);
    EXPECT_THROW(GameSource::Open(folder.Write("plain", std::string(100000, 'x'))),
                 GameOpenError);
    // A player program with its size field but no archive, and no top.txt
    // beside it.
    std::string image(3000, 'P');
    const std::string field = ImageSizeTag() + "000000003000;";
    image.replace(200, field.size(), field);
    // The image carries its size field, but no index follows it and no top.txt lies beside it, so
    // Open throws.
    EXPECT_THROW(GameSource::Open(folder.Write("player", image)), GameOpenError);
}

}  // namespace
}  // namespace kobri
