#pragma once
// kobri-check's core: reads a game's first script and every script a
// <File Change to can reach by a written name, without running them, and
// reports what would go wrong when they run.

#include <vector>

#include "tools/check/findings.h"
#include "tools/game_files/game_source.h"

namespace kobri::check {

// The findings in script order (the first script, then the others in the
// order they are first named), each script's by line. Throws GameOpenError
// when the game's first script cannot be found or read.
std::vector<Finding> CheckGame(const GameSource& game);

}  // namespace kobri::check
