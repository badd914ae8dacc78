#include "player/engine/save_file.h"

#include <optional>

#include "platform/conversions.h"
#include "platform/encoding.h"

namespace kobri {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Which table entry a line (from 0) of the file holds.
struct SaveSlot {
    bool numeric;
    int index;
};

SaveSlot SlotOfLine(int line) {
    if (line < 51) return {true, line};
    if (line < 102) return {false, line - 51};
    if (line < 151) return {true, line - 102 + 51};
    return {false, line - 151 + 51};
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads a numeric line as NumberText writes it: blanks around the number are
// passed over, and nothing else may stand on the line. Also takes the
// exponent forms other writers use ("1.5e-3", "2D4") and a leading "+".
bool ParseNumberLine(std::u16string_view line, double& value) {
    size_t begin = 0, end = line.size();
    while (begin < end && IsBlank(line[begin])) ++begin;
    while (end > begin && IsBlank(line[end - 1])) --end;
    const std::u16string_view text = line.substr(begin, end - begin);

    std::string ascii;
    size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ascii.push_back(static_cast<char>(text[i++]));
    bool anyDigit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, anyDigit = true)
        ascii.push_back(static_cast<char>(text[i]));
    if (i < text.size() && text[i] == u'.') {
        ascii.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i, anyDigit = true)
            ascii.push_back(static_cast<char>(text[i]));
    }
    if (!anyDigit) return false;
    if (i < text.size() &&
        (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        ascii.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ascii.push_back(static_cast<char>(text[i++]));
        bool expDigit = false;
        for (; i < text.size() && IsDigit(text[i]); ++i, expDigit = true)
            ascii.push_back(static_cast<char>(text[i]));
        if (!expDigit) return false;
    }
    if (i != text.size()) return false;
    const std::optional<double> parsed = ParseDecimal(ascii);
    // A value beyond the double range cannot be held by a flag.
    if (!parsed) return false;
    value = *parsed == 0 ? 0 : *parsed;  // no negative zero
    return true;
}

// The line that starts at pos, without its end; pos moves past the end.
std::u16string_view NextLine(std::u16string_view text, size_t& pos) {
    const size_t start = pos;
    while (pos < text.size() && text[pos] != u'\r' && text[pos] != u'\n') ++pos;
    const std::u16string_view line = text.substr(start, pos - start);
    if (pos < text.size()) {
        const bool cr = text[pos] == u'\r';
        ++pos;
        if (cr && pos < text.size() && text[pos] == u'\n') ++pos;
    }
    return line;
}

std::u16string DecodeSaveText(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        return Utf8ToUtf16(bytes.substr(kUtf8Bom.size()));
    return DecodeCp932(bytes);
}

// CP932 when it carries every character and gives the same text back when
// read; some characters encode but read back as a look-alike, and those need
// UTF-8 as much as the ones that cannot be encoded at all.
std::string EncodeSaveText(const std::u16string& text) {
    if (std::optional<std::string> cp932 = EncodeCp932(text)) {
        if (DecodeCp932(*cp932) == text) return *std::move(cp932);
    }
    return std::string(kUtf8Bom) + Utf16ToUtf8(text);
}

}  // namespace

std::string FormatSaveFile(const FlagState& flags) {
    std::u16string text;
    for (int line = 0; line < kSaveLineCount; ++line) {
        const SaveSlot slot = SlotOfLine(line);
        if (slot.numeric)
            text += ExactNumberText(flags.Flag[slot.index]) + u" ";
        else
            text += flags.StrFlag[slot.index];
        text += u"\r\n";
    }
    return EncodeSaveText(text);
}

int ReadSaveFile(std::string_view bytes, FlagState& flags) {
    const std::u16string text = DecodeSaveText(bytes);
    size_t pos = 0;
    int line = 0;
    for (; line < kSaveLineCount && pos < text.size(); ++line) {
        const std::u16string_view content = NextLine(text, pos);
        const SaveSlot slot = SlotOfLine(line);
        if (slot.numeric) {
            double value;
            if (!ParseNumberLine(content, value)) break;
            flags.Flag[slot.index] = value;
        } else {
            // The whole line is the text: commas, leading blanks and quotes
            // come back exactly as they were written.
            flags.StrFlag[slot.index] = std::u16string(content);
        }
    }
    return line;
}

}  // namespace kobri
