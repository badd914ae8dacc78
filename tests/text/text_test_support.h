#pragma once
// Helpers for the text tests: a fresh player whose text is white (the
// shadow stays black, so the two passes can be told apart) and filters over
// the fixed font engine's record of prints.
//
// Metrics of the fixed font engine at the initial 14.25 points: 19 pixels
// per line and per full-width character, 9 pixels per ASCII character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/encoding.h"
#include "support/test_player.h"

namespace kobri::texttest {

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;

// Runs a script that ends with <END>, so that it does not run into the
// sentinel text line (and its page wait) after the script's last line.
inline std::string RunWithEnd(testing::TestPlayer& p, const std::string& script) {
    return p.RunScriptText(script + "\n<END>");
}

class TextTest : public ::testing::Test {
  protected:
    testing::TestPlayer tp;

    Player& player() { return *tp.player; }
    Surface& textBuffer() { return tp.player->graphics.TextBuffer; }
    Surface& fore() { return tp.player->graphics.Fore; }

    // Runs the script body after a line that makes the text white.
    std::string Run(const std::string& body) {
        return RunWithEnd(tp, "<SetFontColor:255:255:255:>\n" + body);
    }

    // Whether a print went to target's pixels. A page turn hands
    // TextBuffer's pixels to the page the look-back keeps and clears into
    // the ones that page held, so TextBuffer's prints lie in either.
    bool PrintedOn(const PrintRecord& p, const Surface& target) const {
        const Surface& textBuffer = tp.player->graphics.TextBuffer;
        return p.target == target.view().pixels ||
               (&target == &textBuffer &&
                p.target == tp.player->graphics.LastDispImage[2].view().pixels);
    }
    std::vector<PrintRecord> PrintsOn(const Surface& target, uint32_t color) const {
        std::vector<PrintRecord> out;
        for (const PrintRecord& p : tp.fonts.prints)
            if (PrintedOn(p, target) && p.colorRef == color) out.push_back(p);
        return out;
    }
    // The characters of the text (not their shadows) drawn on TextBuffer.
    std::vector<PrintRecord> Characters() const {
        return PrintsOn(tp.player->graphics.TextBuffer, kWhite);
    }
    std::vector<PrintRecord> Shadows() const {
        return PrintsOn(tp.player->graphics.TextBuffer, kBlack);
    }

    // The first print of text on target in color; fails the test when none.
    PrintRecord Find(const Surface& target, uint32_t color, const std::u16string& text) const {
        for (const PrintRecord& p : tp.fonts.prints)
            if (PrintedOn(p, target) && p.colorRef == color && p.text == text) return p;
        ADD_FAILURE() << "no print of " << Utf16ToUtf8(text);
        return PrintRecord{};
    }
    PrintRecord FindChar(const std::u16string& text) const {
        return Find(tp.player->graphics.TextBuffer, kWhite, text);
    }

    static std::u16string Joined(const std::vector<PrintRecord>& prints) {
        std::u16string s;
        for (const PrintRecord& p : prints) s += p.text;
        return s;
    }
};

// Positions here are sums of binary fractions, so they compare exactly.
inline ::testing::AssertionResult At(const PrintRecord& p, double x, double y) {
    if (p.x == x && p.y == y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << Utf16ToUtf8(p.text) << "' at (" << p.x << ", "
                                         << p.y << "), expected (" << x << ", " << y << ")";
}

}  // namespace kobri::texttest
