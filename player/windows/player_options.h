#pragma once
// KOBRI's command line. As always, the text after the program name is one
// script name (the arguments joined by blanks). Options for authors may
// come before it: --warp FILE:LINE (with --route or --enter), --watch.

#include <optional>
#include <string>
#include <vector>

#include "tools/warp/warp_target.h"

namespace kobri {

struct PlayerOptions {
    bool help = false;
    std::optional<warp::WarpTarget> warp;
    std::optional<std::vector<warp::RouteStep>> route;
    std::vector<std::string> enterTexts;  // UTF-8
    bool watch = false;
    // The arguments after the options, joined by blanks.
    std::string commandLine;
};

// Throws std::invalid_argument with a message for the user.
PlayerOptions ParsePlayerOptions(const std::vector<std::string>& args);

const char* PlayerUsageText();

}  // namespace kobri
