#pragma once
// A game as the player finds its files, for the author tools: a game folder
// of loose files, or a bound game program whose archive holds them. Opening
// decides the first script as the player's start-up does; names given by
// scripts are looked up as the player looks them up (case-insensitive paths
// in a folder, the archive index of a bound game, "UnBinded#" files beside
// it), and a look-up also says whether the name matched only in another
// letter case. Nothing here runs a script.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/resources/resource_state.h"

namespace kobri {

// The game cannot be opened at all: no such path, not a game of this kit,
// a damaged archive, no first script.
class GameOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file of the game that was found cannot be read.
class GameFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One file of the game, as found for a name.
struct GameFile {
    bool found = false;
    // The name matched only without regard to letter case.
    bool caseOnly = false;
    // Its own name: the path below the game folder with "/" (a loose file,
    // also an "UnBinded#" one beside a bound game), or the stored name.
    std::string name;

    // Where its bytes are.
    bool stored = false;
    std::string path;       // a loose file
    int64_t position = 0;   // a stored file: offset in the game program
    int64_t size = 0;
    // A stored file whose size or offset is no place of its own in the game
    // program: what is wrong and what the player does then. Empty when the
    // entry is sound.
    std::string damage;
};

// One entry of a bound game's index, with its numbers as the index spells
// them.
struct StoredEntry {
    GameFile file;
    std::string sizeToken, offsetToken;
};

// Where a game's files come from, as the player gets them: a game folder
// (loose files), or a game program file of this kit whose archive the
// player reads. Throws GameOpenError with a message for the user. Every
// tool that opens a game (GameSource, the headless runs) opens it here.
ResourcePaths OpenGamePaths(const std::string& game, const std::string& windowsFolder);

class GameSource {
  public:
    enum class Kind { Folder, Bound };

    // Opens a game folder, or a game program file of this kit (a bound game,
    // or a bare player that plays the loose top.txt beside it, as it would
    // when started). Throws GameOpenError with a message for the user.
    static GameSource Open(const std::string& game);

    Kind kind() const { return kind_; }
    // The paths the player gets for this game (its Windows folder is left
    // empty: nothing here writes temporary files).
    const ResourcePaths& paths() const { return paths_; }
    // The name the player loads first ("Top.txt", or "TOP.txt" from the
    // archive); both match without regard to case by design.
    const std::u16string& firstScript() const { return firstScript_; }

    // The game's files: the regular files of the game folder itself (not its
    // sub-folders), sorted; or the stored names in index order.
    std::vector<std::string> ListFiles() const;

    // Every entry of a bound game's index, in index order (later entries of
    // the same name too, which the player never finds); none for a folder.
    // Throws GameFileError when a number of the index cannot be read.
    std::vector<StoredEntry> StoredEntries() const;

    // The file a script name leads to, found as the player finds it.
    GameFile Find(const std::u16string& name) const;

    // The game program as it was named; empty for a game folder.
    const std::string& programName() const { return program_; }

    // Where a found file is for a reader: the folder path as the game was
    // named, joined with the file's own name; a stored file's name.
    std::string DisplayName(const GameFile& file) const;

    // The bytes of a found file, the disguise of a stored file undone.
    // Throws GameFileError; refuses files larger than maxBytes.
    std::string Read(const GameFile& file, int64_t maxBytes) const;

  private:
    GameFile FindLoose(const std::string& base, const std::string& name) const;
    // Places a stored file at its offset (from the start of the stored
    // files) and size as the player does, and says in file.damage what is
    // wrong with them.
    void PlaceStored(double offset, double size, GameFile& file) const;

    Kind kind_ = Kind::Folder;
    std::string given_;    // the folder as named on the command line
    std::string program_;  // the game program as named on the command line
    int64_t programSize_ = 0;
    ResourcePaths paths_;
    std::u16string firstScript_;
    std::string indexText_;  // a bound game's index block
    int64_t dataStart_ = 0;
};

}  // namespace kobri
