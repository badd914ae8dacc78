// Writes platform/encoding_cp932_table.cpp from the C library's CP932
// converter: every single byte and every pair of bytes is decoded, every
// UTF-16 code unit encoded, through the same calls the player once made.
// Before writing, it checks that the converter fits the table's shape (each
// byte stands alone, starts pairs or is undefined; a pair that fails decodes
// as its two bytes would one by one; nothing outside the BMP encodes), so
// the table codec can be exact. Usage: kobri-make-cp932-table OUTPUT.cpp
#include <gnu/libc-version.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/cp932/glibc_cp932.h"

namespace kobri {
namespace {

constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFC;
constexpr unsigned kTrailCount = kLastTrail - kFirstTrail + 1;

struct Tables {
    std::array<char16_t, 256> single{};
    std::array<uint8_t, 256> pairRow{};
    std::vector<std::array<char16_t, kTrailCount>> pairs;
    std::array<uint64_t, 1024> encodeMask{};
    std::array<uint16_t, 1024> encodeBase{};
    std::vector<uint16_t> encodeCode;
    char32_t droppedFirst = 0, droppedLast = 0;  // 0, 0: none
};

[[noreturn]] void Unfit(const std::string& what) {
    throw std::runtime_error("the converter does not fit the table: " + what);
}

std::string Hex(uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

void ReadDecoding(Tables& t) {
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const std::u16string alone = GlibcDecodeCp932(std::string_view(&byte, 1));
        if (alone.size() != 1) Unfit("byte " + Hex(b, 2) + " alone");
        t.single[b] = alone[0];
    }
    for (unsigned lead = 0; lead < 256; ++lead) {
        std::array<char16_t, kTrailCount> row{};
        bool any = false;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string decoded = GlibcDecodeCp932(std::string_view(pair, 2));
            const std::string where = "pair " + Hex(lead << 8 | trail, 4);
            if (decoded.size() == 1) {
                if (t.single[lead] != u'\uFFFD') Unfit(where + " after a byte that stands alone");
                if (trail < kFirstTrail || trail > kLastTrail) Unfit(where + " outside the rows");
                if (decoded[0] == 0 || decoded[0] == u'\uFFFD') Unfit(where + " decodes to 0/FFFD");
                row[trail - kFirstTrail] = decoded[0];
                any = true;
            } else if (decoded != std::u16string{t.single[lead], t.single[trail]}) {
                Unfit(where + " is not its two bytes one by one");
            }
        }
        if (!any) continue;
        t.pairs.push_back(row);
        t.pairRow[lead] = static_cast<uint8_t>(t.pairs.size());
    }
}

// The CP932 form of one code unit as lead << 8 | trail, or the single byte.
std::optional<uint16_t> EncodedCode(char16_t c) {
    const std::optional<std::string> bytes = GlibcEncodeCp932(std::u16string(1, c));
    if (!bytes) return std::nullopt;
    const std::string where = "U+" + Hex(c, 4).substr(2);
    if (bytes->size() == 1) return static_cast<unsigned char>((*bytes)[0]);
    if (bytes->size() != 2)
        Unfit(where + " encodes to " + std::to_string(bytes->size()) + " bytes");
    const unsigned code =
        static_cast<unsigned char>((*bytes)[0]) << 8 | static_cast<unsigned char>((*bytes)[1]);
    if (code < 0x100) Unfit(where + " encodes to a pair below 0x0100");
    return static_cast<uint16_t>(code);
}

void ReadEncoding(Tables& t) {
    for (unsigned c = 0; c < 0x10000; ++c) {
        if (c % 64 == 0) t.encodeBase[c / 64] = static_cast<uint16_t>(t.encodeCode.size());
        if (const std::optional<uint16_t> code = EncodedCode(static_cast<char16_t>(c))) {
            t.encodeMask[c / 64] |= uint64_t{1} << (c % 64);
            t.encodeCode.push_back(*code);
        }
    }
    // Characters beyond the BMP come as surrogate pairs. None has a CP932
    // form, but the converter drops one block of them (the tag characters)
    // instead of refusing it; the codec does the same for that one range.
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        const char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                  static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
        const std::optional<std::string> bytes = GlibcEncodeCp932(std::u16string_view(pair, 2));
        if (!bytes) continue;
        if (!bytes->empty()) Unfit("a character beyond the BMP encodes");
        if (t.droppedFirst == 0) t.droppedFirst = t.droppedLast = c;
        if (c != t.droppedLast && c != t.droppedLast + 1) Unfit("dropped characters in two ranges");
        t.droppedLast = c;
    }
}

template <typename Values>
void WriteValues(std::ostream& out, const Values& values, int digits, const std::string& indent) {
    // As many as fit in 100 columns.
    const size_t perLine = (100 - indent.size() + 1) / (digits + 4);
    size_t column = 0;
    for (const auto value : values) {
        out << (column == 0 ? indent : " ") << Hex(value, digits) << ",";
        if (++column == perLine) {
            out << "\n";
            column = 0;
        }
    }
    if (column != 0) out << "\n";
}

void WriteTables(std::ostream& out, const Tables& t) {
    out << "// Generated by kobri-make-cp932-table (tools/cp932/make_cp932_table.cpp) from\n"
           "// the CP932 converter of glibc "
        << gnu_get_libc_version()
        << "; do not edit. To make it again, build\n"
           "// the target cp932-table (ninja -C build cp932-table), which overwrites this\n"
           "// file; tests/reference compares the codec with the converter on every code.\n"
           "//\n"
           "// Bytes and pairs the converter refuses decode to U+FFFD, one byte at a time\n"
           "// (a refused pair's second byte is read again on its own); code units it\n"
           "// cannot encode are missing from the encoding entries, so encoding refuses\n"
           "// them, and with them every surrogate, except the characters from\n"
           "// kDroppedFirst to kDroppedLast, which the converter drops.\n"
           "#include \"platform/encoding_cp932_table.h\"\n\n"
           "namespace kobri::cp932 {\n\n";
    out << "const char16_t kSingleByte[256] = {\n";
    WriteValues(out, t.single, 4, "    ");
    out << "};\n\nconst uint8_t kPairRow[256] = {\n";
    WriteValues(out, t.pairRow, 2, "    ");
    out << "};\n\nconst char16_t kPairs[][kTrailCount] = {\n";
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (t.pairRow[lead] == 0) continue;
        out << "    // " << Hex(lead, 2) << "40.." << Hex(lead, 2).substr(2) << "FC\n    {\n";
        WriteValues(out, t.pairs[t.pairRow[lead] - 1], 4, "        ");
        out << "    },\n";
    }
    out << "};\n\nconst uint64_t kEncodeMask[1024] = {\n";
    WriteValues(out, t.encodeMask, 16, "    ");
    out << "};\n\nconst uint16_t kEncodeBase[1024] = {\n";
    WriteValues(out, t.encodeBase, 4, "    ");
    out << "};\n\n// " << t.encodeCode.size() << " entries.\nconst uint16_t kEncodeCode[] = {\n";
    WriteValues(out, t.encodeCode, 4, "    ");
    out << "};\n\nconst char32_t kDroppedFirst = " << Hex(t.droppedFirst, 5)
        << ";\nconst char32_t kDroppedLast = " << Hex(t.droppedLast, 5)
        << ";\n\n}  // namespace kobri::cp932\n";
}

}  // namespace
}  // namespace kobri

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kobri-make-cp932-table OUTPUT.cpp\n";
        return 2;
    }
    try {
        if (!kobri::GlibcHasCp932()) throw std::runtime_error("the C library has no CP932");
        kobri::Tables tables;
        kobri::ReadDecoding(tables);
        kobri::ReadEncoding(tables);
        std::ofstream out(argv[1], std::ios::binary);
        kobri::WriteTables(out, tables);
        out.close();
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "kobri-make-cp932-table: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
