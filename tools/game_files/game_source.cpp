/*
 * Opens a game folder or a bound game program and answers questions about its files the way the
 * player would. OpenGamePaths turns the named path into ResourcePaths, and GameSource::Open asks
 * the start-up decision which kind of game it is. For a bound game, Open keeps the index text, the
 * data start and the program size. ListFiles, StoredEntries and Find read the index or the folder
 * again on each call. PlaceStored checks each stored entry against the program size, and Read
 * checks position and size again against the file's current length before it reads.
 */
#include "tools/game_files/game_source.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "archive/archive_file.h"
#include "archive/bound_format.h"
#include "archive/index_reader.h"
#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/script_error.h"
#include "player/engine/startup.h"

namespace kobri {

namespace fs = std::filesystem;

namespace {

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An offset or size of the index as a file position, when it is one.
bool AsFilePosition(double value, int64_t& out) {
    // Every value accepted is below 2^53 (about 9.007e15), so it is an exact integer and the cast
    // cannot overflow. NaN, infinities, negative values and fractions such as 12.5 are refused.
    if (!std::isfinite(value) || value < 0 || value != std::floor(value) || value >= 9.0e15)
        return false;
    out = static_cast<int64_t>(value);
    return true;
}

}  // namespace

ResourcePaths OpenGamePaths(const std::string& game, const std::string& windowsFolder) {
    std::error_code ec;
    // With the error_code overload a path that cannot be examined reads as missing instead of
    // throwing a filesystem error.
    if (game.empty() || !fs::exists(game, ec)) throw GameOpenError("no such game: " + game);
    ResourcePaths paths;
    paths.windowsFolder = windowsFolder;
    if (fs::is_directory(game, ec)) {
        // ownProgramFile stays empty for a folder game, which is how Open tells the two kinds
        // apart. The normalized absolute form of "games/x/" still ends in "/", hence the trimming.
        paths.appFolder = WithoutTrailingSlashes(fs::absolute(game).lexically_normal());
        return paths;
    }
    // Opened without waiting and looked at before anything is read: the open
    // of a FIFO would wait for a writer, and a device such as /dev/zero
    // never ends.
    const int fd = ::open(game.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw GameOpenError("cannot read " + game);
    const FileHandle program(fd, game);
    struct stat st;
    // The check is made on the opened descriptor, not on the path, so the file checked is the file
    // that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw GameOpenError(game + " is not a regular file");
    // A game program carries the size of its player image, which says where
    // its archive may begin.
    std::optional<int64_t> imageSize;
    try {
        imageSize = ReadImageSizeField(program);
    } catch (const ArchiveFileError& e) {
        throw GameOpenError(e.what());
    }
    // No image size field means the file is not a program of this kit.
    if (!imageSize) throw GameOpenError(game + " is not a game program of this kit");
    const fs::path absolute = fs::absolute(game).lexically_normal();
    paths.ownProgramFile = absolute.string();
    // The program's folder is the app folder, where a loose top.txt and the "UnBinded#" files are
    // looked up.
    paths.appFolder = absolute.parent_path().string();
    paths.playerImageSize = *imageSize;
    return paths;
}

GameSource GameSource::Open(const std::string& game) {
    GameSource source;
    source.paths_ = OpenGamePaths(game, std::string());
    if (source.paths_.ownProgramFile.empty()) {
        // given_ keeps the folder as it was typed, for DisplayName, while paths_.appFolder is
        // absolute.
        source.given_ = WithoutTrailingSlashes(game);
    } else {
        const std::string folder = fs::path(game).parent_path().string();
        // A program named without a folder part, as in "game.exe", has an empty parent. "." then
        // makes DisplayName print bare names.
        source.given_ = folder.empty() ? "." : folder;
    }

    const StartupDecision decision =
        DecideStartup(GatherStartupFacts(source.paths_, std::u16string()));
    source.firstScript_ = decision.scriptName;
    switch (decision.choice) {
        case StartChoice::Bound: {
            source.kind_ = Kind::Bound;
            std::ifstream in(source.paths_.ownProgramFile, std::ios::binary);
            // The search for the index begins at the place that follows from the player image size
            // read in OpenGamePaths.
            IndexRead read = ReadIndexBlock(in, ScanStartFor(source.paths_.playerImageSize));
            if (read.problem == IndexProblem::NoBeginMarker)
                throw GameOpenError(game + " holds no bound game");
            if (read.problem == IndexProblem::NoEndMarker)
                throw GameOpenError("the archive of " + game + " is damaged: its index has no end");
            source.indexText_ = std::move(read.block.text);
            source.dataStart_ = read.block.dataStart;
            source.program_ = game;
            std::error_code ec;
            // programSize_ is the bound that PlaceStored checks every stored entry against.
            source.programSize_ = static_cast<int64_t>(fs::file_size(game, ec));
            if (ec) throw GameOpenError("cannot read " + game);
            break;
        }
        // A bare player with a loose top.txt beside it is handled as a folder game, so Find looks
        // in appFolder.
        case StartChoice::LooseTop:
            source.kind_ = Kind::Folder;
            break;
        // Any other choice means there is nothing to play.
        default:
            throw GameOpenError(source.paths_.ownProgramFile.empty()
                                    ? "no top.txt in " + game
                                    : game + " holds no game and has no top.txt beside it");
    }
    return source;
}

std::vector<std::string> GameSource::ListFiles() const {
    std::vector<std::string> names;
    if (kind_ == Kind::Folder) {
        std::error_code ec;
        for (fs::directory_iterator it(paths_.appFolder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to keep the listing
        // stable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Entry j is tokens 3j+1 (name), 3j+2 (size) and 3j+3 (offset).
    const std::vector<std::string_view> tokens = IndexTokens(indexText_);
    // count stays 0 when the first token is no number, so a damaged index lists nothing here
    // instead of throwing as StoredEntries does.
    double count = 0;
    try {
        count = ReadNumber(Widen(TokenAt(tokens, 0)));
    } catch (const ScriptError&) {
    }
    // The loop stops at whichever ends first, the count the index claims or the tokens that are
    // there. With count 2 and 7 tokens, both entries are read; with 6 tokens, j=1 fails 6 < 6 and
    // only one entry is read.
    for (size_t j = 0; static_cast<double>(j) < count && 3 * j + 3 < tokens.size(); ++j)
        names.emplace_back(tokens[3 * j + 1]);
    return names;
}

std::vector<StoredEntry> GameSource::StoredEntries() const {
    std::vector<StoredEntry> entries;
    if (kind_ != Kind::Bound) return entries;
    // Entry j is tokens 3j+1 (name), 3j+2 (size) and 3j+3 (offset).
    const std::vector<std::string_view> tokens = IndexTokens(indexText_);
    try {
        const double count = ReadNumber(Widen(TokenAt(tokens, 0)));
        for (size_t j = 0; static_cast<double>(j) < count && 3 * j + 3 < tokens.size(); ++j) {
            StoredEntry entry;
            entry.file.found = true;
            entry.file.stored = true;
            entry.file.name = std::string(tokens[3 * j + 1]);
            entry.sizeToken = std::string(tokens[3 * j + 2]);
            entry.offsetToken = std::string(tokens[3 * j + 3]);
            const double size = ReadNumber(Widen(entry.sizeToken));
            const double offset = ReadNumber(Widen(entry.offsetToken));
            // Bad places go into entry.file.damage instead of being thrown, so every entry is
            // still reported.
            PlaceStored(offset, size, entry.file);
            entries.push_back(std::move(entry));
        }
    } catch (const ScriptError&) {
        throw GameFileError("the archive's index is damaged");
    }
    return entries;
}

void GameSource::PlaceStored(double offset, double size, GameFile& file) const {
    // The player reads size bytes at DataStart + offset and stops where that
    // is no whole place inside its own file.
    constexpr const char* kStops =
        ", so the player stops with \"ゲームのデータが壊れています。\" when it reads it";
    // The sum is formed in double, so a huge or negative offset is judged by AsFilePosition
    // instead of overflowing int64_t.
    const double position = static_cast<double>(dataStart_) + offset;
    if (!AsFilePosition(size, file.size)) {
        file.damage = std::string("its size is not a whole number of bytes") + kStops;
    } else if (!AsFilePosition(position, file.position)) {
        file.damage = std::string("its offset is not a whole number of bytes") + kStops;
    } else if (file.position > programSize_ || file.size > programSize_ - file.position) {
        file.damage = std::string("it ends past the end of the game program") + kStops;
    } else if (offset < 0) {
        // Still inside the file: the player reads the index and the player
        // image in its place.
        file.damage =
            "its offset is negative, so the player reads bytes from before the stored "
            "files in its place";
        return;
    } else {
        return;
    }
    // -1 marks a place that cannot be used; Read refuses negative positions and sizes.
    file.position = file.size = -1;
}

GameFile GameSource::FindLoose(const std::string& base, const std::string& name) const {
    GameFile file;
    std::string written = name;
    // Backslashes become slashes for the exact path only; ResolvePath gets the name as written.
    std::replace(written.begin(), written.end(), '\\', '/');
    const std::string exact = base + "/" + written;
    const std::string resolved = ResolvePath(base, name);
    // The exact spelling is tried first, so caseOnly is set only when nothing but the
    // case-insensitive resolution finds a file.
    if (IsRegularFile(exact)) {
        file.found = true;
        file.path = exact;
    } else if (IsRegularFile(resolved)) {
        file.found = true;
        file.caseOnly = true;
        file.path = resolved;
    } else {
        return file;
    }
    const std::string prefix = paths_.appFolder + "/";
    // The name is given relative to the app folder when the path lies inside it, and otherwise as
    // the full path.
    file.name = file.path.rfind(prefix, 0) == 0 ? file.path.substr(prefix.size()) : file.path;
    return file;
}

GameFile GameSource::Find(const std::u16string& name) const {
    const std::string wanted = Utf16ToUtf8(name);
    if (kind_ == Kind::Folder) return FindLoose(paths_.appFolder, wanted);

    // A bound game reads "UnBinded#" names from beside its program file; the
    // prefix is matched in its exact letter case.
    static constexpr std::string_view kLoosePrefix = "UnBinded#";
    // rfind at position 0 works as a starts-with test.
    if (wanted.rfind(kLoosePrefix, 0) == 0)
        return FindLoose(paths_.appFolder, wanted.substr(kLoosePrefix.size()));

    GameFile file;
    const EntryLookup lookup = LookUpEntry(indexText_, dataStart_, wanted);
    if (lookup.damaged) throw GameFileError("the archive's index is damaged");
    if (!lookup.found) return file;
    file.found = true;
    file.stored = true;
    // The name is taken from the index's own spelling, so that caseOnly compares it byte for byte
    // with what was asked for.
    file.name = std::string(TokenAt(IndexTokens(indexText_), lookup.token));
    file.caseOnly = file.name != wanted;
    // LookUpEntry gives an absolute position. Taking dataStart_ away turns it back into an offset,
    // so the same checks apply as in StoredEntries.
    PlaceStored(lookup.position - static_cast<double>(dataStart_), lookup.size, file);
    return file;
}

std::string GameSource::DisplayName(const GameFile& file) const {
    if (file.stored) return file.name;
    if (given_ == ".") return file.name;
    return (fs::path(given_) / file.name).string();
}

std::string GameSource::Read(const GameFile& file, int64_t maxBytes) const {
    try {
        if (!file.stored) {
            const FileHandle in = OpenForReading(file.path);
            const int64_t size = SizeOf(in);
            // The size is taken from the open handle and checked against maxBytes before the whole
            // file is read into memory.
            if (size > maxBytes) throw GameFileError(DisplayName(file) + " is too large to read");
            return ReadAt(in, 0, static_cast<size_t>(size));
        }
        const FileHandle own = OpenForReading(paths_.ownProgramFile);
        // The program is opened and measured again on each read, so a program that has changed
        // since Open is caught here.
        const int64_t length = SizeOf(own);
        if (file.position < 0 || file.size < 0 || file.position > length ||
            file.size > length - file.position)
            throw GameFileError("the stored file " + file.name + " is damaged");
        if (file.size > maxBytes) throw GameFileError(file.name + " is too large to read");
        std::string bytes = ReadAt(own, file.position, static_cast<size_t>(file.size));
        // A short read means the program ends before the stored file does.
        if (static_cast<int64_t>(bytes.size()) != file.size)
            throw GameFileError("the stored file " + file.name + " is damaged");
        DisguisePrefix(bytes);
        return bytes;
    } catch (const ArchiveFileError& e) {
        throw GameFileError(e.what());
    }
}

}  // namespace kobri
