#pragma once
// kobri-check's core: reads a game's first script and every script a
// <File Change to can reach by a written name, without running them, and
// reports what would go wrong when they run.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tools/check/findings.h"
#include "tools/game_files/game_source.h"

namespace kobri::check {

// A script an editor holds open: its name in the game, as a script would
// name it, and its unsaved bytes, which stand in for the file's own.
struct OpenScript {
    std::u16string name;
    std::string bytes;
};

// The findings in script order (the first script, then the others in the
// order they are first named), each script's by line. Open scripts that no
// script names are checked too, after those. Throws GameOpenError when the
// game's first script cannot be found or read.
std::vector<Finding> CheckGame(const GameSource& game, std::span<const OpenScript> open = {});

class VariableProbe;

// CheckGame again and again, as an editor checks after every change: what
// does not change between runs (the player that decides what a %...%
// reference is) is made once.
class GameChecker {
  public:
    GameChecker();
    ~GameChecker();
    std::vector<Finding> Check(const GameSource& game, std::span<const OpenScript> open = {});

  private:
    std::unique_ptr<VariableProbe> probe_;
};

}  // namespace kobri::check
