#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/warp/warp_target.h"

namespace kobri::playtest {

struct Options {
    std::string game;  // a game folder or a bound game file
    std::optional<std::string> script;
    std::optional<std::string> inputs;
    std::optional<std::string> trace;
    std::optional<std::string> state;
    std::optional<std::string> snapDir;
    std::optional<std::string> windowsDir;
    int64_t timeoutMs = 3'600'000;  // an hour of virtual time
    int64_t maxLines = 10'000'000;
    std::optional<int64_t> wallTimeoutMs;  // real time; none: no limit
    // Start at this line, in the state the first route there leads to.
    std::optional<warp::WarpTarget> warp;
    std::vector<std::string> enterTexts;  // UTF-8: text entries on the way
    std::optional<std::vector<warp::RouteStep>> route;
};

// Parses the command line; throws std::invalid_argument with a message for
// the user on bad arguments.
Options ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace kobri::playtest
