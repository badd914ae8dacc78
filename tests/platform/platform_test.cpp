/*
 * Checks four services in turn: looking up paths whatever their separators and letter case, a
 * per-user single-instance lock, choosing each game's windows and shared-save folders from
 * environment variables, and converting between CP932, UTF-8 and UTF-16. Each test works in its
 * own TempFolder, so files and locks from one test do not reach another. EnvironmentScope sets
 * process environment variables for one case and restores them when it is destroyed, so
 * GameWindowsFolders sees exactly what that case names.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/encoding.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "support/test_player.h"

namespace kobri {
namespace {

// Backslashes become slashes, and each name that exists is matched whatever its case, taking the
// spelling on disk. A name with no match, such as missing.bmp or all of none\x, keeps the spelling
// it was given.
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
    // Three folders differ only in case, so both the folder step and the file step must choose
    // among several matches.
    for (const char* name : variants) {
        dir.Write(std::string("Data/") + name, name);
        dir.Write(std::string("DATA/") + name, name);
        dir.Write(std::string("data") + "/" + name, name);
    }
    // Uppercase sorts before lowercase, so DATA comes before Data and data. PIC.bMp comes first of
    // the files, since its M sorts before the m of PIC.bmp and its C before the c of PIc.bmp.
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
    // A lock lasts as long as its object and is keyed by program file and folder. The same program
    // under the same folder is refused, even when reached through a link; another program or
    // another folder is granted.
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

// Sets environment variables for the life of the object (nullptr: unset)
// and puts back what they were.
class EnvironmentScope {
  public:
    void Set(const char* name, const char* value) {
        // The value is copied because the pointer getenv returns may not survive a later setenv or
        // unsetenv.
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentScope() {
        // Restoring newest first means a variable set twice ends with the value it had before the
        // first Set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(GameWindowsFolders, EachGameHasItsOwnUnlessOneFolderIsNamed) {
    testing::TempFolder dir;
    const std::string data = dir.path() + "/data", home = dir.path() + "/home";
    const std::string named = dir.path() + "/named";
    // HOME is always set. An unset or empty KOBRI_WINDOWS_DIR gives each game a folder named after
    // it under XDG_DATA_HOME/kobri, or under HOME/.local/share/kobri without XDG_DATA_HOME, and
    // the kobri folder holds the shared saves. A named folder, or a game named "" or "..", has no
    // shared-save folder.
    struct Case {
        const char* kobriWindowsDir;
        const char* xdgDataHome;
        const char* game;
        std::string windows, shared;
    } cases[] = {
        {nullptr, data.c_str(), "story", data + "/kobri/story", data + "/kobri"},
        {nullptr, nullptr, "story-game", home + "/.local/share/kobri/story-game",
         home + "/.local/share/kobri"},
        {"", data.c_str(), "story", data + "/kobri/story", data + "/kobri"},
        // One folder named for every game, as tests and some readers want.
        {named.c_str(), data.c_str(), "story", named, ""},
        // No name to give a folder: the shared folder itself.
        {nullptr, data.c_str(), "", data + "/kobri", ""},
        {nullptr, data.c_str(), "..", data + "/kobri", ""},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the variables are restored before the next case sets its
        // own.
        EnvironmentScope env;
        env.Set("KOBRI_WINDOWS_DIR", c.kobriWindowsDir);
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        env.Set("HOME", home.c_str());
        const GameFolders folders = GameWindowsFolders(c.game);
        EXPECT_EQ(folders.windows, c.windows) << c.game;
        EXPECT_EQ(folders.sharedSaves, c.shared) << c.game;
        // In every case the windows folder is created, not only named.
        EXPECT_TRUE(std::filesystem::is_directory(folders.windows)) << c.game;
    }
}

TEST(Encoding, Cp932RoundTripAndUnrepresentableText) {
    const std::u16string text = u"テキストの終端です ABC";
    const auto bytes = EncodeCp932(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(DecodeCp932(*bytes), text);
    // An emoji outside CP932 makes encoding return no value.
    EXPECT_FALSE(EncodeCp932(u"emoji \U0001F600").has_value());
    EXPECT_TRUE(IsValidUtf8("\xe3\x81\x82"));
    // A well-formed three-byte sequence passes; one that opens with a continuation byte fails.
    EXPECT_FALSE(IsValidUtf8("\x82\xa0"));
    // In UTF-16 the emoji is a surrogate pair, which must survive the trip through UTF-8.
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(u"a\U0001F600b")), u"a\U0001F600b");
}

}  // namespace
}  // namespace kobri
