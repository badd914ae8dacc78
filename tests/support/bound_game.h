#pragma once
// Bound games for tests: the test player's own program file made into a
// fake player image followed by an archive of the given files.

#include <string>
#include <utility>
#include <vector>

#include "support/test_player.h"

namespace kobri::testing {

// The archive part of a bound game as the binder writes it: the index of
// the files, then each file's bytes with their disguise.
std::string ArchiveBytes(const std::vector<std::pair<std::string, std::string>>& files);

// Writes the program file (the begin marker inside the image, as a real
// player's constants have it, then the index and the disguised files) and
// switches the player to bound mode.
void WriteBoundGame(TestPlayer& t, const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace kobri::testing
