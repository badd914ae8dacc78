// <Save and <Load: the file format, round trips, damaged files, refused
// names and the safe replacement of an old save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "platform/encoding.h"
#include "player/engine/dispatcher.h"
#include "player/engine/save_file.h"
#include "support/test_player.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;
using testing::TestPlayer;

// Read in binary, so CR LF pairs and CP932 bytes come back exactly as written.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// What lies below the folder, leaving out the folder where the run keeps
// its temporary files (which is no business of saves).
std::set<std::string> FolderEntries(const std::string& folder, const Player& run) {
    // A sorted set of relative paths, so comparisons do not depend on the order of the listing.
    std::set<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        // The temporary folder is neither listed nor entered: disable_recursion_pending stops the
        // descent, and continue skips the insert.
        if (it->path() == run.paths.tempFolder) {
            it.disable_recursion_pending();
            continue;
        }
        names.insert(fs::relative(it->path(), folder).string());
    }
    return names;
}

// Flags with a value in every entry, so that a load that leaves one out or
// moves one shows.
FlagState FilledFlags() {
    // Flag i holds 1.5·i − 40 (index 2 gives -37) and StrFlag i holds "s" followed by i, so every
    // entry differs from its neighbours and from zero.
    FlagState f;
    for (int i = 0; i < kFlagCount; ++i) {
        f.Flag[i] = i * 1.5 - 40;
        f.StrFlag[i] = u"s" + Widen(std::to_string(i));
    }
    return f;
}

class SaveTest : public ::testing::Test {
  protected:
    // Runs one line; any error dialog is answered with Ignore.
    void Run(const std::u16string& line) {
        // The answer is queued before the call, so a dialog raised inside DispatchLine finds it
        // waiting.
        t.host.QueueAnswer(MessageAnswer::Ignore);
        DispatchLine(p, line);
    }
    // A save named "x" lands in the Windows folder as "x.dat".
    std::string SaveFile(const std::string& name) const { return t.windows.path() + "/" + name; }

    TestPlayer t;
    Player& p = *t.player;
};

TEST_F(SaveTest, AllZeroFileByteForByte) {
    // The expected layout is 200 lines, each ending in CR LF: numbers for Flag 0..50, texts for
    // StrFlag 0..50, numbers for Flag 51..99, then texts for StrFlag 51..99. A number keeps a
    // blank before it for the sign and one after it.
    Run(u"<Save:1:>");
    std::string expected;
    for (int i = 0; i < 51; ++i) expected += " 0 \r\n";
    for (int i = 0; i < 51; ++i) expected += "\r\n";
    for (int i = 0; i < 49; ++i) expected += " 0 \r\n";
    for (int i = 0; i < 49; ++i) expected += "\r\n";
    EXPECT_EQ(ReadFile(SaveFile("1.dat")), expected);
    EXPECT_TRUE(t.host.messages().empty());
}

TEST_F(SaveTest, LinesHoldTheTablesInFileOrder) {
    p.flags.Flag[0] = 5;
    p.flags.Flag[50] = -3;
    p.flags.Flag[51] = 12.5;
    p.flags.Flag[52] = -0.25;
    p.flags.Flag[99] = 123456789012345;
    p.flags.StrFlag[0] = u"a, b";
    p.flags.StrFlag[50] = u" \"q\"";
    p.flags.StrFlag[51] = u"c";
    p.flags.StrFlag[99] = u"日本";
    Run(u"<Save:order:>");

    const std::string bytes = ReadFile(SaveFile("order.dat"));
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits on CR LF. start reaches the end of the bytes only if the last line is terminated.
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    ASSERT_EQ(start, bytes.size()) << "the last line must end with CR LF";
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines[0], " 5 ");
    EXPECT_EQ(lines[1], " 0 ");
    // A negative number puts its minus sign where the leading blank would be.
    EXPECT_EQ(lines[50], "-3 ");
    EXPECT_EQ(lines[51], "a, b");
    EXPECT_EQ(lines[101], " \"q\"");
    EXPECT_EQ(lines[102], " 12.5 ");
    EXPECT_EQ(lines[103], "-0.25 ");
    // Written in full digits, not in exponent form.
    EXPECT_EQ(lines[150], " 123456789012345 ");
    EXPECT_EQ(lines[151], "c");
    EXPECT_EQ(lines[199], "\x93\xfa\x96\x7b");  // CP932
}

TEST_F(SaveTest, RoundTripRestoresEveryValue) {
    FlagState saved = FilledFlags();
    // Values go to every 11th flag and texts to every 10th string flag. The other entries keep the
    // FilledFlags values, so a shifted or skipped entry still fails.
    const double numbers[] = {2.5, -3, 0.1, -0.001, 1e20, -1.5e-7, 123456789012345, -98765.4321, 0};
    for (size_t i = 0; i < std::size(numbers); ++i) saved.Flag[i * 11] = numbers[i];
    const char16_t* texts[] = {
        u"a,b", u"  leading blanks", u"\"quoted\"", u"x, y, z", u"日本語の文",
        u"",    u"trailing ",        u"%Flag01%",   u"a^b:c",   u"\t"};
    for (size_t i = 0; i < std::size(texts); ++i) saved.StrFlag[i * 10 + 1] = texts[i];
    p.flags = saved;
    Run(u"<Save:round:>");
    p.flags = FlagState{};
    Run(u"<Load:round:>");
    EXPECT_EQ(p.flags.Flag, saved.Flag);
    EXPECT_EQ(p.flags.StrFlag, saved.StrFlag);
    EXPECT_TRUE(t.host.messages().empty());
}

TEST_F(SaveTest, NumbersThatNeedMoreThan15DigitsReadBackExactly) {
    // 0.1 added three times is not 0.3: a comparison with 0.3 must branch
    // the same way after a load as before the save.
    EXPECT_EQ(t.RunScriptText("<CalcFlags:+:5:0.1:>\n<CalcFlags:+:5:0.1:>\n<CalcFlags:+:5:0.1:>\n"
                              "<SetFlag:6:1234567890123456:>\n<Save:exact:>\n"
                              "<SetFlag:5:0:>\n<SetFlag:6:0:>\n<Load:exact:>\n"
                              "<JumpByFlag:5:0.3:10001:10002:>\n"
                              "//10001\n<AutoSetStr:1:same:>\n<END>\n"
                              "//10002\n<AutoSetStr:1:different:>\n<END>"),
              "end");
    // 0.1 added three times is written with 17 significant digits, so after the load JumpByFlag
    // finds it unequal to 0.3 and takes the //10002 branch.
    EXPECT_EQ(p.flags.Flag[5], 0.1 + 0.1 + 0.1);
    EXPECT_EQ(p.flags.Flag[6], 1234567890123456);
    EXPECT_EQ(p.flags.StrFlag[1], u"different");
    const std::string bytes = ReadFile(SaveFile("exact.dat"));
    EXPECT_NE(bytes.find("\r\n 0.30000000000000004 \r\n 1234567890123456 \r\n"), std::string::npos);

    FlagState edges;
    // Extremes of the double type, passed straight through FormatSaveFile and ReadSaveFile without
    // a script.
    const double values[] = {std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             9007199254740993.0,
                             1.0 / 3,
                             -2.0 / 3 * 1e-300,
                             123456789.123456789};
    for (size_t i = 0; i < std::size(values); ++i) edges.Flag[i * 14] = values[i];
    FlagState loaded;
    // ReadSaveFile returns how many lines it accepted, and kSaveLineCount means all of them.
    ASSERT_EQ(ReadSaveFile(FormatSaveFile(edges), loaded), kSaveLineCount);
    EXPECT_EQ(loaded.Flag, edges.Flag);
}

TEST_F(SaveTest, ScriptSavesChangesAndLoadsBack) {
    // BeginLoop sets flag 51 to 4 and flag 52 to 9. The save keeps them, so Load brings flag 51
    // back from 0.
    EXPECT_EQ(t.RunScriptText("<SetFlag:1:2.5:>\n<SetFlag:2:-3:>\n<AutoSetStr:3:a,b:>\n"
                              "<BeginLoop:4:9:01:>\n<Save:slot1:>\n"
                              "<SetFlag:1:0:>\n<SetFlag:2:0:>\n<AutoSetStr:3:x:>\n<SetFlag:51:0:>\n"
                              "<Load:slot1:>\n<END>"),
              "end");
    EXPECT_EQ(p.flags.Flag[1], 2.5);
    EXPECT_EQ(p.flags.Flag[2], -3);
    EXPECT_EQ(p.flags.StrFlag[3], u"a,b");
    EXPECT_EQ(p.flags.Flag[51], 4);
    EXPECT_EQ(p.flags.Flag[52], 9);
    EXPECT_TRUE(t.host.messages().empty());
}

TEST_F(SaveTest, LoadReadsNoFurtherThanTheLastLine) {
    // A whole save followed by 64 GiB that take no disk space.
    p.flags = FilledFlags();
    Run(u"<Save:big:>");
    // Grows the file to 2^36 bytes of zeros after the 200 lines. A loader that read to the end
    // would have to take in all 64 GiB.
    fs::resize_file(SaveFile("big.dat"), uintmax_t{1} << 36);
    p.flags = FlagState{};
    Run(u"<Load:big:>");
    EXPECT_EQ(p.flags.Flag, FilledFlags().Flag);
    EXPECT_EQ(p.flags.StrFlag, FilledFlags().StrFlag);
    EXPECT_TRUE(t.host.messages().empty());
}

TEST_F(SaveTest, LoadStopsAtALineThatNeverEnds) {
    // Two numbers, then a third line of 64 GiB of zero bytes (no disk space).
    const std::string path = SaveFile("endless.dat");
    std::ofstream(path, std::ios::binary) << " 7 \r\n 8 \r\n 9";
    // The third line " 9" runs into the zeros and has no end, so it is never accepted. Flag 2 and
    // every text keep their earlier values.
    fs::resize_file(path, uintmax_t{1} << 36);
    p.flags = FilledFlags();
    Run(u"<Load:endless:>");
    EXPECT_EQ(p.flags.Flag[0], 7);
    EXPECT_EQ(p.flags.Flag[1], 8);
    EXPECT_EQ(p.flags.Flag[2], FilledFlags().Flag[2]);
    EXPECT_EQ(p.flags.StrFlag, FilledFlags().StrFlag);
    EXPECT_TRUE(t.host.messages().empty());
}

TEST_F(SaveTest, LoadOfAMissingFileChangesNothing) {
    p.flags = FilledFlags();
    Run(u"<Load:nosuchname:>");
    // A folder named like the save file counts as missing, just as an absent file does.
    fs::create_directory(SaveFile("folder.dat"));
    Run(u"<Load:folder:>");
    EXPECT_EQ(p.flags.Flag, FilledFlags().Flag);
    EXPECT_EQ(p.flags.StrFlag, FilledFlags().StrFlag);
    EXPECT_TRUE(t.host.messages().empty());
}

// Saves that every game kept in one shared folder before each game had its
// own are still found by <Load, as long as the game's own folder holds none
// of that name; <Save writes only to the game's own folder.
TEST_F(SaveTest, LoadFindsSavesOfTheSharedFolderTheGameLacks) {
    testing::TempFolder shared;
    // Lookups in the shared folder ignore case ("OLD") and take a backslash as a separator
    // ("sub\\deep"). When both folders hold "both.dat", the game's own file wins.
    p.paths.sharedSaveFolder = shared.path();
    FlagState older, own;
    older.Flag[0] = 1;
    older.StrFlag[0] = u"shared";
    own.Flag[0] = 2;
    own.StrFlag[0] = u"own";
    shared.Write("old.dat", FormatSaveFile(older));
    shared.Write("sub/deep.dat", FormatSaveFile(older));
    shared.Write("both.dat", FormatSaveFile(older));
    t.windows.Write("both.dat", FormatSaveFile(own));
    struct Case {
        const char16_t* name;
        double flag0;  // -5: left as it was
    } cases[] = {
        {u"old", 1}, {u"OLD", 1}, {u"sub\\deep", 1}, {u"both", 2}, {u"nosuch", -5},
    };
    for (const Case& c : cases) {
        p.flags = FlagState{};
        // -5 marks a flag that no load touched.
        p.flags.Flag[0] = -5;
        Run(u"<Load:" + std::u16string(c.name) + u":>");
        EXPECT_EQ(p.flags.Flag[0], c.flag0) << Utf16ToUtf8(c.name);
    }
    // Saving a name that exists only in the shared folder creates it in the game's own folder and
    // leaves the shared copy as it was.
    Run(u"<Save:old:>");
    EXPECT_TRUE(fs::exists(SaveFile("old.dat")));
    EXPECT_EQ(ReadFile(shared.path() + "/old.dat"), FormatSaveFile(older));
    EXPECT_TRUE(t.host.messages().empty());
}

TEST(SaveFile, DamagedFilesLoadUpToTheFirstBadLine) {
    // Values i + 1 and texts "w" followed by i, so each line has its own content.
    FlagState written;
    for (int i = 0; i < kFlagCount; ++i) {
        written.Flag[i] = i + 1;
        written.StrFlag[i] = u"w" + Widen(std::to_string(i));
    }
    const std::string whole = FormatSaveFile(written);
    // The first n lines of the file, including their CR LF ends.
    auto firstLines = [&](int n) {
        size_t pos = 0;
        for (int i = 0; i < n; ++i) pos = whole.find("\r\n", pos) + 2;
        return whole.substr(0, pos);
    };
    // Swaps the content of zero-based line `line` and keeps its CR LF and everything after it.
    auto replaceLine = [&](int line, const std::string& content) {
        const std::string head = firstLines(line);
        return head + content + whole.substr(whole.find("\r\n", head.size()));
    };
    struct Case {
        const char* what;
        std::string bytes;
        int valuesRead;
    } cases[] = {
        {"empty file", "", 0},
        {"whole file", whole, 200},
        {"first 60 lines", firstLines(60), 60},
        {"last line without its end", firstLines(60) + "w9", 61},
        {"text on numeric line 10", replaceLine(9, "abc"), 9},
        {"empty numeric line 3", replaceLine(2, ""), 2},
        {"number followed by text", replaceLine(0, " 5 x"), 0},
        {"two numbers", replaceLine(4, " 5 6 "), 4},
        {"comma in a number", replaceLine(4, "5,5"), 4},
        {"number beyond the double range", replaceLine(120, " 1E+999 "), 120},
        {"bad number after the first texts", replaceLine(102, "?"), 102},
    };
    for (const auto& c : cases) {
        FlagState loaded;
        // Fill values no written entry has, so untouched entries show.
        loaded.Flag.fill(-7);
        loaded.StrFlag.fill(u"old");
        EXPECT_EQ(ReadSaveFile(c.bytes, loaded), c.valuesRead) << c.what;
        // Values before the stop are the written ones, the rest keep theirs.
        for (int line = 0; line < kSaveLineCount; ++line) {
            const bool read = line < c.valuesRead;
            if (line < 51 || (line >= 102 && line < 151)) {
                const int i = line < 51 ? line : line - 51;
                EXPECT_EQ(loaded.Flag[i], read ? written.Flag[i] : -7)
                    << c.what << " line " << line + 1;
            } else {
                const int i = line < 102 ? line - 51 : line - 100;
                EXPECT_EQ(loaded.StrFlag[i], read ? written.StrFlag[i] : u"old")
                    << c.what << " line " << line + 1;
            }
        }
    }
}

TEST(SaveFile, FilesOfOtherWritersLoad) {
    // LF or lone CR line ends, numbers without the trailing blank or with
    // other blanks around them, exponents, and lines past the 200th.
    std::string bytes;
    // Cycles through three forms: bare with LF, tab and plus sign ending in a lone CR, and an
    // exponent with CR LF. All of them read as 7.
    for (int i = 0; i < 51; ++i)
        bytes += (i % 3 == 0 ? "7\n" : i % 3 == 1 ? "\t+7  \r" : " 7e0 \r\n");
    for (int i = 0; i < 51; ++i) bytes += "t\n";
    for (int i = 0; i < 49; ++i) bytes += "-0.5\n";
    for (int i = 0; i < 49; ++i) bytes += " u,v \n";
    bytes += "extra line\n";
    FlagState f;
    // The extra 201st line is ignored, and the count stays at 200.
    EXPECT_EQ(ReadSaveFile(bytes, f), 200);
    for (int i = 0; i < kFlagCount; ++i) {
        EXPECT_EQ(f.Flag[i], i < 51 ? 7 : -0.5) << i;
        // Text lines keep their surrounding blanks and commas.
        EXPECT_EQ(f.StrFlag[i], i < 51 ? u"t" : u" u,v ") << i;
    }
}

TEST(SaveFile, ByteOrderMarkSelectsUtf8AndOtherFilesAreCp932) {
    std::string numbers;
    for (int i = 0; i < 51; ++i) numbers += " 0 \r\n";
    FlagState f;
    ReadSaveFile(numbers + "\x93\xfa\x96\x7b\r\n", f);
    EXPECT_EQ(f.StrFlag[0], u"日本");
    ReadSaveFile("\xEF\xBB\xBF" + numbers + "\xED\x95\x9C\xEA\xB5\xAD\r\n", f);
    EXPECT_EQ(f.StrFlag[0], u"한국");
    // Without the mark the same UTF-8 bytes are read as CP932.
    ReadSaveFile(numbers + "\xE6\x97\xA5\r\n", f);
    EXPECT_NE(f.StrFlag[0], u"日");
}

TEST_F(SaveTest, TextsCp932CannotHoldMakeTheFileUtf8) {
    // A Save writes CP932 unless some text would not come back unchanged through it. In that case
    // the whole file is UTF-8 and starts with a byte order mark.
    struct Case {
        const char16_t* text;
        bool utf8;
    } cases[] = {
        {u"日本語 ＡＢＣ ｶﾅ ①", false},
        {u"한국어", true},
        {u"emoji 😀", true},
        {u"〜", true},  // U+301C encodes, but reads back as U+FF5E
    };
    for (const auto& c : cases) {
        p.flags = FlagState{};
        p.flags.StrFlag[60] = c.text;
        p.flags.Flag[0] = 1.5;
        Run(u"<Save:enc:>");
        const std::string bytes = ReadFile(SaveFile("enc.dat"));
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0) == 0, c.utf8) << Utf16ToUtf8(c.text);
        if (c.utf8) {
            // The first number line follows straight after the 3-byte mark.
            EXPECT_EQ(bytes.substr(3, 7), " 1.5 \r\n");
        }
        p.flags = FlagState{};
        Run(u"<Load:enc:>");
        // Every case, CP932 or UTF-8, reads back to the original text.
        EXPECT_EQ(p.flags.StrFlag[60], c.text) << Utf16ToUtf8(c.text);
        EXPECT_EQ(p.flags.Flag[0], 1.5);
    }
    EXPECT_TRUE(t.host.messages().empty());
}

TEST_F(SaveTest, NamesOutsideTheSaveFolderAreRefused) {
    // The Windows folder is a sub-folder here, so that a climb out of it
    // lands in a folder the test owns.
    const std::string outer = t.windows.path();
    // A sub-folder of a folder the test owns, so that a climb out of it would land on outside.dat.
    p.paths.windowsFolder = outer + "/win";
    fs::create_directory(p.paths.windowsFolder);
    t.windows.Write("outside.dat", "untouched");
    t.windows.Write("win/sub/keep.txt", "");

    // Parent climbs with either separator, rooted paths, and "C^\\x", whose first "^" becomes ":"
    // when the argument is read, giving a drive path. "sub\\.." resolves to the save folder itself
    // and is refused as well.
    const char16_t* refused[] = {u"..\\outside", u"../outside", u"sub\\..\\..\\outside",
                                 u"\\tmp\\x",    u"/tmp/x",     u"C^\\x",
                                 u"sub\\.."};
    p.flags = FilledFlags();
    for (const char16_t* name : refused) {
        const size_t dialogs = t.host.messages().size();
        Run(u"<Save:" + std::u16string(name) + u":>");
        ASSERT_EQ(t.host.messages().size(), dialogs + 1) << Utf16ToUtf8(name);
        EXPECT_EQ(t.host.messages().back().answer, "Ignore");
        Run(u"<Load:" + std::u16string(name) + u":>");
        // Load refuses the same names without any dialog.
        EXPECT_EQ(t.host.messages().size(), dialogs + 1) << "a refused load shows nothing";
    }
    EXPECT_EQ(ReadFile(outer + "/outside.dat"), "untouched");
    // Only the entries made before the saves remain: no refused save created a file anywhere.
    EXPECT_EQ(FolderEntries(outer, p),
              (std::set<std::string>{"outside.dat", "win", "win/sub", "win/sub/keep.txt"}));
    EXPECT_EQ(p.flags.Flag, FilledFlags().Flag);

    // A sub-folder that exists is fine, found without regard to case.
    Run(u"<Save:SUB\\slot:>");
    EXPECT_TRUE(fs::exists(outer + "/win/sub/slot.dat"));
    p.flags = FlagState{};
    Run(u"<Load:sub\\SLOT:>");
    EXPECT_EQ(p.flags.StrFlag, FilledFlags().StrFlag);
    // The total still equals one dialog per refused name: the valid save and load added none.
    EXPECT_EQ(t.host.messages().size(), std::size(refused));
}

TEST_F(SaveTest, FailedSaveReachesTheDialogAndLeavesNothingBehind) {
    // The folder occupies the name that "folder" would save to.
    fs::create_directory(SaveFile("folder.dat"));
    struct Case {
        const char16_t* line;
        const char* description;
    } cases[] = {
        {u"<Save:nosub\\slot:>", "パスが見つかりません。"},
        {u"<Save:folder:>", "同じ名前のフォルダーがあります。"},
    };
    for (const auto& c : cases) {
        const size_t dialogs = t.host.messages().size();
        Run(c.line);
        ASSERT_EQ(t.host.messages().size(), dialogs + 1) << Utf16ToUtf8(c.line);
        EXPECT_NE(Utf16ToUtf8(t.host.messages().back().text).find(c.description), std::string::npos)
            << Utf16ToUtf8(t.host.messages().back().text);
    }
    // Neither failure left a file or a temporary file behind.
    EXPECT_EQ(FolderEntries(t.windows.path(), p), std::set<std::string>{"folder.dat"});
}

TEST_F(SaveTest, ReadOnlySaveIsRefusedAndKept) {
    // Taking the write permission away is how a reader protects a save.
    p.flags.Flag[0] = 1;
    Run(u"<Save:kept:>");
    const std::string oldBytes = ReadFile(SaveFile("kept.dat"));
    // Read-only for everyone.
    fs::permissions(SaveFile("kept.dat"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    p.flags.Flag[0] = 2;
    Run(u"<Save:kept:>");
    ASSERT_EQ(t.host.messages().size(), 1u);
    EXPECT_NE(Utf16ToUtf8(t.host.messages()[0].text).find("書き込みできません。"),
              std::string::npos)
        << Utf16ToUtf8(t.host.messages()[0].text);
    // The refused save left the old bytes and no temporary file.
    EXPECT_EQ(ReadFile(SaveFile("kept.dat")), oldBytes);
    EXPECT_EQ(FolderEntries(t.windows.path(), p), std::set<std::string>{"kept.dat"});

    // Writable again, it is replaced as usual.
    fs::permissions(SaveFile("kept.dat"), fs::perms::owner_write, fs::perm_options::add);
    Run(u"<Save:kept:>");
    EXPECT_EQ(t.host.messages().size(), 1u);
    // The replaced file now starts with flag 0 = 2.
    EXPECT_EQ(ReadFile(SaveFile("kept.dat")).substr(0, 5), " 2 \r\n");
}

TEST_F(SaveTest, SaveRemovesTheTemporaryFilesOfKilledSaves) {
    // Every file except ".kobri-tmp-recent" is dated an hour back. The kept ones differ from the
    // removed ones by a recent time, a held lock, a character before the prefix, or a
    // seven-character tail instead of six.
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {".kobri-tmp-a1B2c3", ".kobri-save-XyZ789", ".kobri-tmp-recent",
                             ".kobri-tmp-locked", "x.kobri-tmp-a1B2c3", ".kobri-tmp-1234567"}) {
        t.windows.Write(name, "half a save");
        if (std::string(name) != ".kobri-tmp-recent") fs::last_write_time(SaveFile(name), hourAgo);
    }
    // A save still being written by another player holds its file.
    const int held = open(SaveFile(".kobri-tmp-locked").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    Run(u"<Save:slot:>");
    close(held);
    EXPECT_TRUE(t.host.messages().empty());
    EXPECT_EQ(FolderEntries(t.windows.path(), p),
              (std::set<std::string>{".kobri-tmp-recent", ".kobri-tmp-locked", "x.kobri-tmp-a1B2c3",
                                     ".kobri-tmp-1234567", "slot.dat"}));
}

TEST_F(SaveTest, SaveReplacesTheOldFileInsteadOfRewritingIt) {
    // A second name for the old save keeps the old contents: the new save
    // was written beside it and renamed over it, never truncated in place.
    p.flags.Flag[0] = 1;
    Run(u"<Save:slot:>");
    const std::string oldBytes = ReadFile(SaveFile("slot.dat"));
    // A hard link gives the old file a second name. Truncating and rewriting in place would have
    // changed both names.
    ASSERT_EQ(link(SaveFile("slot.dat").c_str(), SaveFile("old-link").c_str()), 0);
    p.flags.Flag[0] = 2;
    Run(u"<Save:slot:>");
    EXPECT_EQ(ReadFile(SaveFile("old-link")), oldBytes);
    EXPECT_EQ(ReadFile(SaveFile("slot.dat")).substr(0, 5), " 2 \r\n");
    EXPECT_EQ(FolderEntries(t.windows.path(), p), (std::set<std::string>{"old-link", "slot.dat"}));
    // Masking with perms::all drops any special bits, so a new save is owner read-write and
    // read-only for group and others.
    EXPECT_EQ(fs::status(SaveFile("slot.dat")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

}  // namespace
}  // namespace kobri
