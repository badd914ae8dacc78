#pragma once
// The tables behind DecodeCp932 and EncodeCp932. encoding_cp932_table.cpp
// is generated from the C library's CP932 converter by tools/cp932 and
// committed, so every build (native and WebAssembly) converts alike without
// a converter of the system.

#include <cstdint>

namespace kobri::cp932 {

// What each byte decodes to on its own: U+FFFD for a lead byte (alone it is
// a pair cut short) and for the bytes CP932 leaves undefined (0x80, 0xA0,
// 0xFD-0xFF).
extern const char16_t kSingleByte[256];

// For each byte, 0 when no pair starting with it decodes, else 1 + the row
// of kPairs that holds its pairs.
extern const uint8_t kPairRow[256];

// Pairs by trail byte, kFirstTrail..kLastTrail; 0 where the pair does not
// decode (no pair decodes to U+0000).
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr unsigned kLastTrail = 0xFC;
inline constexpr unsigned kTrailCount = kLastTrail - kFirstTrail + 1;
extern const char16_t kPairs[][kTrailCount];

// Encoding. Bit k of kEncodeMask[b] is set when code unit 64 * b + k has a
// CP932 form; the forms of the code units with a set bit are listed in
// order in kEncodeCode, those of block b from kEncodeBase[b] on. A form is
// a single byte below 0x100, else lead byte << 8 | trail byte. Where several
// CP932 codes decode to one character, the one the converter encodes to is
// listed; a few characters encode to a code that decodes to a different one
// (U+00A5 to 0x5C, U+301C to 0x8160).
extern const uint64_t kEncodeMask[1024];
extern const uint16_t kEncodeBase[1024];
extern const uint16_t kEncodeCode[];

// Nothing beyond the BMP has a CP932 form, but the converter drops this one
// block (the tag characters) instead of refusing it; 0 and 0 when it drops
// none.
extern const char32_t kDroppedFirst;
extern const char32_t kDroppedLast;

}  // namespace kobri::cp932
