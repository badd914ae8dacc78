#pragma once
// Text encodings at the edges: scripts and save files are CP932 (Shift-JIS)
// or UTF-8; the engine works on UTF-16 code units.

#include <optional>
#include <string>
#include <string_view>

namespace kobri {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// ASCII-only convenience for literals and file names.
std::u16string Widen(std::string_view ascii);

bool IsValidUtf8(std::string_view bytes);
// Decodes the bytes of a script or save file: UTF-8 (a BOM is dropped) when
// they are valid UTF-8, CP932 otherwise.
std::u16string DecodeText(std::string_view bytes);
// CP932 as the C library's converter has it (user-defined area as private
// use, NEC and IBM extensions), by a table of our own, alike in every build.
// Bytes CP932 cannot decode become U+FFFD one byte at a time: 0x80, 0xA0,
// 0xFD-0xFF, a lead byte at the end, and the lead byte of a pair that does
// not decode, whose second byte is then read on its own.
std::u16string DecodeCp932(std::string_view bytes);
// Encodes to CP932; no value when a character has no CP932 form (nothing
// beyond the BMP has one, and no lone surrogate). Of several codes for one
// character the converter's choice is taken; a few characters take the code
// of a look-alike (U+00A5 gives 0x5C, U+301C 0x8160); the tag characters
// U+E0000-U+E007F are dropped, as the converter drops them.
std::optional<std::string> EncodeCp932(std::u16string_view text);

}  // namespace kobri
