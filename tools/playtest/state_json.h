#pragma once
#include <string>

#include "platform/test_host.h"
#include "player/engine/player.h"

namespace kobri::playtest {

// The end state of a run as JSON: flags, strflags, currentLine, end,
// caption, messages, mci (every media command sent) and sounds (every
// sound-effect call: path and flags).
std::string StateJson(const Player& player, const TestHost& host, const std::string& end);

}  // namespace kobri::playtest
