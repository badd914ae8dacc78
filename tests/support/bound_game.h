#pragma once
// Bound games for tests: the test player's own program file made into a
// fake player image followed by an archive of the given files.

#include <string>
#include <utility>
#include <vector>

#include "support/test_player.h"

namespace kobri::testing {

// Writes the program file (the begin marker inside the image, as a real
// player's constants have it, then the index and the disguised files) and
// switches the player to bound mode.
void WriteBoundGame(TestPlayer& t, const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace kobri::testing
