#pragma once
// Generated games for the route explorer: a chain of two-way choices, each
// a list dialog or an on-screen menu.

#include <string>

namespace kobri::bench {

// choices two-way choices in a row, then <END>. With setFlags each choice
// sets its own flag to 1 or 2, so every path is a state of its own
// (2^choices routes); without, both entries lead to the same state and the
// routes merge at every choice.
inline std::string ChoiceChainScript(int choices, bool setFlags, bool menus) {
    std::string s;
    for (int i = 1; i <= choices; ++i) {
        // Labels answer to their last four digits: 1xxx, 2xxx and 3xxx
        // keep them apart for up to 999 choices.
        const std::string a = std::to_string(11000 + i), b = std::to_string(12000 + i),
                          join = std::to_string(13000 + i), n = std::to_string(i);
        s += std::string(menus ? "<SelectEX" : "<Select") + ":2:a" + n + ":" + a + ":b" + n + ":" +
             b + ":::::::>\r\n";
        s += "//" + a + "\r\n";
        if (setFlags) s += "<SetFlag:" + n + ":1:>\r\n";
        s += "<Jump to:" + join + ":>\r\n";
        s += "//" + b + "\r\n";
        if (setFlags) s += "<SetFlag:" + n + ":2:>\r\n";
        s += "//" + join + "\r\n";
    }
    return s + "<END>\r\n";
}

}  // namespace kobri::bench
