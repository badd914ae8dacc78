#include <gtest/gtest.h>

#include <filesystem>

#include "platform/encoding.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "support/test_player.h"

namespace kobri {
namespace {

TEST(ResolvePath, BackslashesAndLetterCase) {
    testing::TempFolder dir;
    dir.Write("Img/BG.bmp", "x");
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"img\\bg.BMP", "/Img/BG.bmp"},
        {"Img/BG.bmp", "/Img/BG.bmp"},
        {"img\\missing.bmp", "/Img/missing.bmp"},
        {"none\\x", "/none/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePath(dir.path(), c.name), dir.path() + c.expected) << c.name;
}

TEST(ResolvePath, CaseVariantsResolveToTheFirstInByteOrder) {
    // Made in an order unlike the sorted one; folders list them in yet
    // another (their hash order).
    const char* variants[] = {"pic.bmp", "pIc.bmp", "piC.BMP", "Pic.bmp", "pIC.bmp",
                              "PiC.bmp", "PIc.bmp", "PIC.bmp", "pic.Bmp", "PIC.bMp"};
    testing::TempFolder dir;
    for (const char* name : variants) {
        dir.Write(std::string("Data/") + name, name);
        dir.Write(std::string("DATA/") + name, name);
        dir.Write(std::string("data") + "/" + name, name);
    }
    for (const char* name : {"PIC.BMP", "pic.bmP"})
        EXPECT_EQ(ResolvePath(dir.path(), std::string("dAta\\") + name),
                  dir.path() + "/DATA/PIC.bMp")
            << name;
    // An exact match still wins.
    EXPECT_EQ(ResolvePath(dir.path(), "data/pIc.bmp"), dir.path() + "/data/pIc.bmp");
}

TEST(InstanceLock, SameProgramTwiceForOneUserIsRefusedOtherGamesAndUsersAreNot) {
    testing::TempFolder dir;
    const std::string a = dir.Write("gameA", "a");
    const std::string b = dir.Write("gameB", "b");
    const std::string mine = dir.path() + "/mine", theirs = dir.path() + "/theirs";
    std::filesystem::create_symlink(a, dir.path() + "/linkA");
    InstanceLock first(a, mine);
    EXPECT_TRUE(first.acquired());
    {
        InstanceLock second(a, mine);
        EXPECT_FALSE(second.acquired());
        // The same file reached through a link is the same game.
        InstanceLock throughLink(dir.path() + "/linkA", mine);
        EXPECT_FALSE(throughLink.acquired());
        InstanceLock other(b, mine);
        EXPECT_TRUE(other.acquired());
        // Another user's folder: the installed player runs for both.
        InstanceLock otherUser(a, theirs);
        EXPECT_TRUE(otherUser.acquired());
    }
    // Without a usable folder the program file itself is locked.
    const std::string blocked = dir.Write("notAFolder", "x") + "/sub";
    InstanceLock fallback(b, blocked);
    EXPECT_TRUE(fallback.acquired());
    InstanceLock fallbackAgain(b, blocked);
    EXPECT_FALSE(fallbackAgain.acquired());
}

TEST(Encoding, Cp932RoundTripAndUnrepresentableText) {
    const std::u16string text = u"テキストの終端です ABC";
    const auto bytes = EncodeCp932(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(DecodeCp932(*bytes), text);
    EXPECT_FALSE(EncodeCp932(u"emoji \U0001F600").has_value());
    EXPECT_TRUE(IsValidUtf8("\xe3\x81\x82"));
    EXPECT_FALSE(IsValidUtf8("\x82\xa0"));
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(u"a\U0001F600b")), u"a\U0001F600b");
}

}  // namespace
}  // namespace kobri
