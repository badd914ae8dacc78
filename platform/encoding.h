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
// they are valid UTF-8, CP932 otherwise. Bytes CP932 cannot decode become
// U+FFFD instead of failing.
std::u16string DecodeText(std::string_view bytes);
std::u16string DecodeCp932(std::string_view bytes);
// Encodes to CP932; no value when a character has no CP932 form.
std::optional<std::string> EncodeCp932(std::u16string_view text);

}  // namespace kobri
