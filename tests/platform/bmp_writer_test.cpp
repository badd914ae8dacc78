// The bitmap writer against the player's own decoder: what is written reads
// back as exactly the same pixels.
#include "platform/bmp_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bmp_decoder.h"

namespace kobri {
namespace {

std::vector<uint32_t> Decoded(const std::vector<uint8_t>& bytes, int width, int height) {
    std::string error;
    const std::optional<Picture> p = DecodeBmp(bytes, error);
    EXPECT_TRUE(p) << error;
    if (!p) return {};
    EXPECT_EQ(p->width, width);
    EXPECT_EQ(p->height, height);
    return p->pixels;
}

TEST(BmpWriter, TwentyFourBitsReadBackForEveryRowPadding) {
    for (int width : {1, 2, 3, 4, 5}) {
        const int height = 3;
        std::vector<uint32_t> pixels;
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(0x01000000u * i + 0x010203u * static_cast<uint32_t>(i * 37));
        const std::vector<uint8_t> bytes = EncodeBmp24(width, height, pixels);
        const size_t stride = (width * 3 + 3) / 4 * 4;
        EXPECT_EQ(bytes.size(), 54 + stride * height) << width;
        std::vector<uint32_t> expected;
        // The top byte is not written; the decoder gives opaque pixels.
        for (uint32_t p : pixels) expected.push_back(0xFF000000u | (p & 0xFFFFFF));
        EXPECT_EQ(Decoded(bytes, width, height), expected) << width;
    }
}

TEST(BmpWriter, RunLengthRowsReadBack) {
    // One row of long and short runs, stretches without runs of odd and
    // even length, and a run longer than one code can hold.
    std::vector<uint8_t> row;
    row.insert(row.end(), 300, 1);
    for (uint8_t i : {2, 3, 2, 3, 2}) row.push_back(i);  // odd absolute run
    row.insert(row.end(), 2, 0);
    for (uint8_t i : {1, 2, 3, 1}) row.push_back(i);  // even absolute run
    row.push_back(2);
    const int width = static_cast<int>(row.size());
    std::vector<uint8_t> indices = row;
    indices.insert(indices.end(), row.rbegin(), row.rend());
    const std::vector<uint32_t> palette = {0x000000, 0xFF8000, 0x00FF7F, 0x123456};
    std::vector<uint32_t> expected;
    for (uint8_t i : indices) expected.push_back(0xFF000000u | palette[i]);
    EXPECT_EQ(Decoded(EncodeBmpRle8(width, 2, indices, palette), width, 2), expected);
}

}  // namespace
}  // namespace kobri
