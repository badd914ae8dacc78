/*
 * Converts text between UTF-8 bytes, the engine's UTF-16 code units and CP932 bytes. DecodeText
 * chooses the decoder: bytes that IsValidUtf8 accepts go through Utf8ToUtf16, with a leading BOM
 * removed, and all other bytes go through DecodeCp932. Surrogate pairs are built by
 * AppendCodePoint on the way in and joined again by Utf16ToUtf8 and EncodeCp932 on the way out.
 * Both CP932 directions only read the generated cp932 tables, so no call order is needed.
 */
#include "platform/encoding.h"

#include <bit>
#include <cstdint>

#include "platform/encoding_cp932_table.h"

namespace kobri {

namespace {

// Writes a code point as one unit or as a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
// 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

std::u16string Widen(std::string_view ascii) {
    std::u16string out;
    out.reserve(ascii.size());
    // Each byte becomes the code unit of the same value, so bytes above 0x7F turn into
    // U+0080-U+00FF rather than being decoded.
    for (unsigned char c : ascii) out.push_back(c);
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = bytes[i];
        int extra;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs bytes i to i + extra, so a lead byte too close to the end fails.
        if (i + extra >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = bytes[i + k];
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), values
        // beyond U+10FFFF and the surrogate range.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = utf8[i];
        int extra = 0;
        char32_t cp;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (extra > 0 && i + extra >= utf8.size()) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = utf8[i + k];
            if ((d & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // A bad sequence gives one U+FFFD and moves on by a single byte, so the bytes after it are
        // read again: E3 81 41 gives U+FFFD, U+FFFD, 'A'.
        if (bad) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        AppendCodePoint(out, cp);
        i += extra + 1;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600. A surrogate without its partner is written as U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string DecodeCp932(std::string_view bytes) {
    using namespace cp932;
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = bytes[i];
        // kPairRow holds the row plus one, so 0 means that no pair starts with this byte. A lead
        // byte at the very end has no trail and falls through.
        if (const unsigned row = kPairRow[byte]; row != 0 && i + 1 < bytes.size()) {
            const unsigned char trail = bytes[i + 1];
            if (trail >= kFirstTrail && trail <= kLastTrail) {
                if (const char16_t c = kPairs[row - 1][trail - kFirstTrail]; c != 0) {
                    out.push_back(c);
                    ++i;
                    continue;
                }
            }
        }
        // A byte on its own; a lead byte whose pair does not decode (or that
        // ends the text) is U+FFFD, and its trail byte is read on its own.
        out.push_back(kSingleByte[byte]);
    }
    return out;
}

std::u16string DecodeText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        // The BOM is looked for only on the UTF-8 path, after validation, so a CP932 text keeps
        // its first bytes.
        if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
            static_cast<unsigned char>(bytes[1]) == 0xBB &&
            static_cast<unsigned char>(bytes[2]) == 0xBF)
            bytes.remove_prefix(3);
        return Utf8ToUtf16(bytes);
    }
    return DecodeCp932(bytes);
}

std::optional<std::string> EncodeCp932(std::u16string_view text) {
    using namespace cp932;
    // At most two bytes a code unit; written through a pointer, cut to size
    // at the end.
    std::string out(text.size() * 2, '\0');
    char* next = out.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The 65536 code units fall into 1024 blocks of 64. Bit c % 64 of block c / 64 tells
        // whether c has a form, and popcount counts the set bits below it, giving c's rank among
        // the forms of its block. kEncodeBase plus that rank indexes kEncodeCode.
        const uint64_t mask = kEncodeMask[c / 64];
        const uint64_t bit = uint64_t{1} << (c % 64);
        if (mask & bit) {
            const uint16_t code =
                kEncodeCode[kEncodeBase[c / 64] + std::popcount(mask & (bit - 1))];
            // Both bytes of a pair, or the single byte and a spare one that
            // the next character overwrites (the buffer has room for it).
            const bool pair = code > 0xFF;
            next[0] = static_cast<char>(pair ? code >> 8 : code);
            next[1] = static_cast<char>(code & 0xFF);
            next += pair ? 2 : 1;
            continue;
        }
        // No surrogate has an entry: a character beyond the BMP has no CP932
        // form, unless it is one the converter drops.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // A tag character is dropped together with both of its units, so it leaves no bytes.
            if (cp >= kDroppedFirst && cp <= kDroppedLast) {
                ++i;
                continue;
            }
        }
        // A single character without a form fails the whole text; no partial bytes are returned.
        return std::nullopt;
    }
    // Cuts off the unused room, including the spare byte written after a final single-byte form.
    out.resize(next - out.data());
    return out;
}

}  // namespace kobri
