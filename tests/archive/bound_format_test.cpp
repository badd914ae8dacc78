// The bound-game format from both sides: the index the writer builds, the
// disguise of the leading bytes, and the player's reading of the index.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "archive/archive_file.h"
#include "archive/bound_format.h"
#include "archive/bound_writer.h"
#include "archive/index_reader.h"
#include "archive/index_text.h"

namespace kobri {
namespace {

// Each entry's offset is the sum of the sizes before it, so top.txt follows bg.bmp's 30000 bytes
// at offset 30000, while the first entry starts at 0.
TEST(BuildIndexText, TheDocumentedHeaderByteForByte) {
    const std::vector<IndexEntry> entries = {{"bg.bmp", 30000}, {"top.txt", 300}};
    const std::string header = BuildIndexText(entries);
    EXPECT_EQ(header,
              "Now Begin File Index Header! 2!bg.bmp! 30000! 0!top.txt! 300! 30000!"
              "The end of File Index Header");
    // The two markers take 28 bytes each and the count and both entries the other 40, which makes
    // 96.
    EXPECT_EQ(header.size(), 96u);
    // A file of 0 bytes takes no room: the next entry has the same offset.
    const std::vector<IndexEntry> empty = {{"a.dat", 0}, {"b.dat", 5}, {"top.txt", 1}};
    EXPECT_EQ(BuildIndexText(empty),
              "Now Begin File Index Header! 3!a.dat! 0! 0!b.dat! 5! 0!top.txt! 1! 5!"
              "The end of File Index Header");
    // The writer refuses names with non-ASCII characters and names holding '!', the character that
    // ends every field of the index.
    EXPECT_TRUE(IsStorableName("bg_01-x.BMP"));
    EXPECT_FALSE(IsStorableName("背景.bmp"));
    EXPECT_FALSE(IsStorableName("a!b"));
}

// Reserves a unique file with mkstemp and closes the descriptor at once, so each test reopens it
// by path; the destructor removes it.
class TempFile {
  public:
    TempFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kobri-arch-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) ::close(fd);
        path_ = pattern;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }
    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

  private:
    std::string path_;
};

// The substitution undoes itself for all 256 byte values, and only a stored file's first 40961
// bytes are disguised: a 40962-byte file keeps its last byte plain.
TEST(StoredFileSubstitution, DisguisesTheFirst40961BytesAndRestoresThem) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(StoredFileSubstitution(StoredFileSubstitution(static_cast<uint8_t>(b))), b);
    struct Case {
        size_t size;
        size_t disguised;
    } cases[] = {{10, 10}, {40961, 40961}, {40962, 40961}, {0, 0}};
    for (const auto& c : cases) {
        std::string plain(c.size, '\0');
        // Since 13 is odd, i * 13 + 7 runs through every byte value within 256 positions, so the
        // disguise is checked on varied bytes.
        for (size_t i = 0; i < c.size; ++i) plain[i] = static_cast<char>(i * 13 + 7);
        TempFile source, game, restored;
        std::ofstream(source.path(), std::ios::binary) << plain;
        {
            const FileHandle out = CreateOrTruncate(game.path());
            // Four bytes go first so the stored data starts at a non-zero offset, which is why the
            // check reads the game file from offset 4.
            WriteAt(out, 0, "head");
            StoreFile(out, 4, source.path(), static_cast<int64_t>(c.size));
        }
        const std::string stored = game.Read().substr(4);
        ASSERT_EQ(stored.size(), c.size);
        for (size_t i = 0; i < c.size; ++i) {
            const uint8_t expected = i < c.disguised
                                         ? StoredFileSubstitution(static_cast<uint8_t>(plain[i]))
                                         : static_cast<uint8_t>(plain[i]);
            ASSERT_EQ(static_cast<uint8_t>(stored[i]), expected) << c.size << " at " << i;
        }
        {
            const FileHandle in = OpenForReading(game.path());
            const FileHandle out = CreateOrTruncate(restored.path());
            // Copying the stored bytes back removes the disguise, so the restored file must equal
            // the plain one for every size, 0 included.
            CopyStoredBytes(in, 4, out, 0, static_cast<int64_t>(c.size));
        }
        EXPECT_EQ(restored.Read(), plain) << c.size;
    }
}

TEST(StoreFile, AFileThatShrankSinceItWasMeasuredFails) {
    TempFile source, game;
    std::ofstream(source.path(), std::ios::binary) << "short";
    const FileHandle out = CreateOrTruncate(game.path());
    // The source holds 5 bytes but StoreFile is told 100, so it throws instead of writing a short
    // entry.
    EXPECT_THROW(StoreFile(out, 0, source.path(), 100), ArchiveFileError);
    // Measuring a directory fails with the same error type.
    EXPECT_THROW(MeasureFile(std::filesystem::temp_directory_path().string()), ArchiveFileError);
}

// A program file: an image of imageSize bytes with the marker text among its
// constants, then the archive text.
std::string ProgramWith(const std::string& archive, size_t imageSize = 2000) {
    std::string image(imageSize, 'P');
    // Puts a copy of the begin marker at offset 10 of the image, before any scan start the tests
    // pass, so a reader that ignored its scan start would find this copy first.
    image.replace(10, kBeginMarker.size(), kBeginMarker);
    return image + archive;
}

TEST(ReadIndexBlock, FindsTheMarkerAfterTheScanStartAndTheDataStart) {
    const std::string index = BuildIndexText(std::vector<IndexEntry>{{"bg.bmp", 5}, {"top.txt", 3}});
    std::istringstream in(ProgramWith(index + "12345abc"));
    // Scanning starts at 1997, three bytes before the archive at 2000, so the marker copy at
    // offset 10 is passed over.
    const IndexRead read = ReadIndexBlock(in, 2000 - 3);
    ASSERT_EQ(read.problem, IndexProblem::None);
    // The block text starts right after the begin marker, with the entry count.
    EXPECT_EQ(read.block.text.substr(0, 4), "! 2!");
    // The data follows the end marker: 2000 image bytes plus the whole index text.
    EXPECT_EQ(read.block.dataStart, static_cast<int64_t>(2000 + index.size()));

    // Names are looked up regardless of letter case.
    const EntryLookup first = LookUpEntry(read.block.text, read.block.dataStart, "BG.BMP");
    EXPECT_TRUE(first.found);
    EXPECT_EQ(first.position, read.block.dataStart);
    EXPECT_EQ(first.size, 5);
    for (const char* name : {"top.txt", "TOP.txt", "Top.Txt"}) {
        const EntryLookup top = LookUpEntry(read.block.text, read.block.dataStart, name);
        EXPECT_TRUE(top.found) << name;
        // top.txt is stored second, so it starts at dataStart plus bg.bmp's 5 bytes.
        EXPECT_EQ(top.position, read.block.dataStart + 5);
    }
    // Folders are not part of stored names; size tokens never match a name.
    for (const char* name : {"img\\bg.bmp", "5", "The end of File Index Header"})
        EXPECT_FALSE(LookUpEntry(read.block.text, read.block.dataStart, name).found) << name;
}

TEST(ReadIndexBlock, DamagedArchivesAreToldApart) {
    struct Case {
        std::string archive;
        IndexProblem problem;
    } cases[] = {
        {"no archive at all", IndexProblem::NoBeginMarker},
        // The player's scan wants the marker's exact letter case.
        {"now begin file index header! 1!top.txt! 1! 0!The end of File Index Headerx",
         IndexProblem::NoBeginMarker},
        {std::string(kBeginMarker) + " 1!top.txt! 1! 0!", IndexProblem::NoEndMarker},
        // The end marker must lie within the 10240-byte block.
        {std::string(kBeginMarker) + " 1!top.txt! 1! 0!" + std::string(10240, ' ') +
             std::string(kEndMarker),
         IndexProblem::NoEndMarker},
    };
    for (const auto& c : cases) {
        std::istringstream in(ProgramWith(c.archive));
        // Each case is read from scan start 1997, just before its archive text at 2000.
        EXPECT_EQ(ReadIndexBlock(in, 1997).problem, c.problem) << c.archive.substr(0, 40);
    }
    // A count or offset too large to read marks the lookup as damaged.
    const std::string block = "! 1!top.txt! 1! 1e999!" + std::string(kEndMarker);
    // The offset field 1e999 cannot be read as a number, so the lookup reports a damaged index,
    // not a missing entry.
    const EntryLookup lookup = LookUpEntry(block, 100, "top.txt");
    EXPECT_FALSE(lookup.found);
    EXPECT_TRUE(lookup.damaged);
}

}  // namespace
}  // namespace kobri
