#pragma once
// Which lines of which scripts the routes executed, and the scripts' own
// file names for the reports. Scripts are named as the game's scripts name
// them ("Top.txt", "EFFECTS.TXT"); the report names each file once, as the
// game holds it.

#include <map>
#include <string>
#include <vector>

#include "tools/game_files/game_source.h"
#include "tools/routes/route_map.h"

namespace kobri::routes {

class Coverage {
  public:
    explicit Coverage(const GameSource& game) : game_(game) {}

    // Line index (from 0) of the script the player holds ran.
    void Executed(const std::u16string& script, int index);
    // The line as the reports show it: the file's own name, from 1.
    Place PlaceOf(const std::u16string& script, int index);

    // Per script, the lines that hold text or a command and never ran,
    // with their text: of every script a route loaded, and of every script
    // a <File Change to in them names that no route loaded. Empty lines and
    // comments do nothing when they run and are not listed.
    std::map<std::string, std::vector<UncoveredLine>> Uncovered();

  private:
    struct File {
        std::string name;
        GameFile file;
        std::vector<bool> executed;
    };
    File& FileOf(const std::u16string& script);
    void FollowScriptChange(const std::u16string& line);

    const GameSource& game_;
    std::map<std::u16string, size_t> byScriptName_;
    std::map<std::string, size_t> byFileName_;
    std::vector<File> files_;
    // The script of the last line, looked up once per change of script.
    std::u16string lastScript_;
    File* last_ = nullptr;
};

}  // namespace kobri::routes
