// Reading a text file only as far as its first lines.
#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kobri {
namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder, named from the run's random seed and the test's name,
// made before the test and removed with everything in it afterwards.
class LineReader : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("kobri-lines-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Every call writes the same file name and truncates what an earlier call left there. Binary
    // mode keeps each CR and LF exactly as given.
    std::string Write(const std::string& content) {
        const std::string path = (folder_ / "file.txt").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path;
    }
    fs::path folder_;
};

TEST_F(LineReader, StopsAtTheEndOfTheLastLineAsked) {
    // 65535 bytes of x put this line's CR at offset 65535 and its LF at 65536, on either side of a
    // 64 KiB boundary.
    const std::string longLine(64 * 1024 - 1, 'x');  // its CR LF straddles two reads
    // The result ends at the end mark of the last line asked for. A CR that ends that line is
    // kept, but an LF that would pair with it is not, while earlier CR LF pairs stay whole. So 2
    // lines of "a\r\nb\r\nc\r\n" give "a\r\nb\r". Asking for more lines than the file has, or for
    // none, gives the whole file or nothing.
    struct Case {
        std::string content;
        size_t lines;
        std::string expected;
    } cases[] = {
        {"a\r\nb\r\nc\r\n", 2, "a\r\nb\r"},
        {"a\nb\nc\n", 2, "a\nb\n"},
        {"a\rb\rc", 2, "a\rb\r"},
        {"a\r\n\r\nb", 2, "a\r\n\r"},
        {"a\r\nb", 5, "a\r\nb"},  // fewer lines: the whole file
        {"", 3, ""},
        {"a\r\nb", 0, ""},
        {longLine + "\r\ny\r\nz\r\n", 2, longLine + "\r\ny\r"},
        {longLine + "\r\n\ny", 2, longLine + "\r\n\n"},  // the LF after CR LF is a line
    };
    for (const auto& c : cases) {
        // Starting from junk shows that the output is replaced, not appended to.
        std::string bytes = "junk";
        EXPECT_EQ(ReadLeadingLines(Write(c.content), c.lines, bytes), LineReadStatus::Ok);
        EXPECT_EQ(bytes, c.expected) << c.content.size() << " bytes, " << c.lines << " lines";
    }
}

TEST_F(LineReader, NeverReadsPastTheLines) {
    // 64 GiB that take no disk space behind three lines.
    const std::string path = Write("1\r\n2\r\n3\r\n");
    // The resize adds only zero bytes after the three lines. The result still stops at the third
    // line's CR.
    fs::resize_file(path, uintmax_t{1} << 36);
    std::string bytes;
    EXPECT_EQ(ReadLeadingLines(path, 3, bytes), LineReadStatus::Ok);
    EXPECT_EQ(bytes, "1\r\n2\r\n3\r");
}

TEST_F(LineReader, StopsAtTheByteLimitKeepingWholeLines) {
    // When maxBytes is reached before the asked lines end, the status is TooLong and only the
    // lines completed within it are kept: 6 bytes of "ab\r\ncd\r\nef" keep "ab\r\n". The status is
    // Ok if the lines end within the cap, as the second CR at byte 7 of 8 does, or if the file
    // itself ends at the cap.
    struct Case {
        std::string content;
        size_t lines, maxBytes;
        LineReadStatus status;
        std::string expected;
    } cases[] = {
        {"ab\r\ncd\r\nef", 3, 6, LineReadStatus::TooLong, "ab\r\n"},
        {"abcdef", 1, 4, LineReadStatus::TooLong, ""},
        {"ab\r\ncd\r\n", 3, 8, LineReadStatus::Ok, "ab\r\ncd\r\n"},  // ends at the limit
        {"ab\r\ncd\r\nef", 2, 8, LineReadStatus::Ok, "ab\r\ncd\r"},   // lines first
    };
    for (const auto& c : cases) {
        std::string bytes;
        EXPECT_EQ(ReadLeadingLines(Write(c.content), c.lines, bytes, c.maxBytes), c.status)
            << c.content;
        EXPECT_EQ(bytes, c.expected) << c.content;
    }
    // 64 GiB without a line end stop at the default limit.
    const std::string path = Write("no end");
    fs::resize_file(path, uintmax_t{1} << 36);
    std::string bytes;
    // Zero bytes are not line ends, so the default cap is met first and nothing is kept.
    EXPECT_EQ(ReadLeadingLines(path, 200, bytes), LineReadStatus::TooLong);
    EXPECT_EQ(bytes, "");
}

TEST_F(LineReader, MissingFilesAndFoldersCannotBeOpened) {
    std::string bytes;
    EXPECT_EQ(ReadLeadingLines((folder_ / "missing").string(), 3, bytes),
              LineReadStatus::CannotOpen);
    // A folder gets the same status as a missing path.
    EXPECT_EQ(ReadLeadingLines(folder_.string(), 3, bytes), LineReadStatus::CannotOpen);
}

}  // namespace
}  // namespace kobri
