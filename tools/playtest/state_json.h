#pragma once
#include <string>

#include "platform/test_host.h"
#include "player/engine/player.h"
#include "tools/headless/headless_game.h"
#include "tools/warp/warp.h"

namespace kobri::playtest {

// The end state of a run as JSON: flags, strflags, currentLine, end (with
// wait, the wait a "waiting" run stopped at), caption, messages, mci (every
// media command sent) and sounds (every sound-effect call: path and flags);
// for a run that started at a line, warp: the line and the entries taken on
// the way there.
std::string StateJson(const Player& player, const TestHost& host, const RunOutcome& outcome,
                      const warp::Warp* warped = nullptr);

}  // namespace kobri::playtest
