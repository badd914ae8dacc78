#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kobri::routes {

struct Options {
    std::string game;  // a game folder or a bound game file
    std::optional<std::string> reportDir;
    std::vector<std::string> enterTexts;  // UTF-8, in the order given
    int64_t maxRoutes = 10'000;
    int64_t maxLines = 100'000;
    int64_t timeLimitS = 600;  // real time for the whole exploration; 0: none
};

// Parses the command line; throws std::invalid_argument with a message for
// the user on bad arguments.
Options ParseOptions(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace kobri::routes
