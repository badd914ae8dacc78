#include "platform/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace kobri {

namespace {

constexpr size_t kFileHeaderSize = 14;
// Offset of the three colour masks: inside a version 2+ info header, or
// right after a plain 40-byte one. Both land on the same file offset.
constexpr size_t kMaskOffset = kFileHeaderSize + 40;
constexpr uint32_t kBlack = 0xFF000000u;

enum Compression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

class Bytes {
  public:
    explicit Bytes(std::span<const uint8_t> b) : b_(b) {}
    size_t size() const { return b_.size(); }
    uint8_t U8(size_t o) const { return b_[o]; }
    uint16_t U16(size_t o) const { return static_cast<uint16_t>(b_[o] | (b_[o + 1] << 8)); }
    uint32_t U32(size_t o) const {
        return static_cast<uint32_t>(b_[o]) | (static_cast<uint32_t>(b_[o + 1]) << 8) |
               (static_cast<uint32_t>(b_[o + 2]) << 16) | (static_cast<uint32_t>(b_[o + 3]) << 24);
    }
    int32_t I32(size_t o) const { return static_cast<int32_t>(U32(o)); }

  private:
    std::span<const uint8_t> b_;
};

// One colour channel of a 16- or 32-bit pixel. Channels narrower than 8 bits
// are widened by repeating their bits, so the full-scale value maps to 255
// and 0 to 0; wider ones keep their top 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::bit_width(m >> shift);
    }

    uint32_t Extract(uint32_t value) const {
        if (bits == 0) return 0;
        uint32_t v = (value & mask) >> shift;
        if (bits >= 8) return (v >> (bits - 8)) & 0xFF;
        v <<= 8 - bits;
        for (int filled = bits; filled < 8; filled += bits) v |= v >> bits;
        return v & 0xFF;
    }
};

struct Header {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t colorsUsed = 0;
    size_t paletteStart = 0;
    size_t paletteEntrySize = 4;
    std::array<uint32_t, 3> masks{};  // red, green, blue
};

std::optional<Header> ReadHeader(const Bytes& b, std::string& error) {
    if (b.size() < kFileHeaderSize + 4) {
        error = "the bitmap header is cut short";
        return std::nullopt;
    }
    const uint32_t headerSize = b.U32(kFileHeaderSize);
    if (headerSize < 12 || (headerSize > 12 && headerSize < 16) ||
        b.size() < kFileHeaderSize + headerSize) {
        error = "the bitmap header is cut short or of an unknown size";
        return std::nullopt;
    }
    Header h;
    h.paletteStart = kFileHeaderSize + headerSize;
    if (headerSize == 12) {
        // OS/2 1.x core header: 16-bit sizes, rows always bottom-up, colour
        // table of 3-byte entries.
        h.width = b.U16(18);
        h.height = b.U16(20);
        h.bitCount = b.U16(24);
        h.paletteEntrySize = 3;
    } else {
        h.width = b.I32(18);
        h.height = b.I32(22);
        h.bitCount = b.U16(28);
        if (headerSize >= 20) h.compression = b.U32(30);
        if (headerSize >= 36) h.colorsUsed = b.U32(46);
        // Header sizes other than the Windows ones are OS/2 2.x headers,
        // whose compression numbers 3 and 4 mean Huffman and RLE24.
        const bool windowsHeader =
            headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize >= 108;
        if (!windowsHeader && h.compression > kRle4) {
            error = "OS/2 bitmap compression is not supported";
            return std::nullopt;
        }
        if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
            if (headerSize == 40) h.paletteStart += h.compression == kAlphaBitFields ? 16 : 12;
            if (b.size() < kMaskOffset + 12) {
                error = "the bit-field masks are cut short";
                return std::nullopt;
            }
            h.masks = {b.U32(kMaskOffset), b.U32(kMaskOffset + 4), b.U32(kMaskOffset + 8)};
        }
    }
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    if (h.width <= 0 || h.height <= 0) {
        error = "the bitmap has no pixels";
        return std::nullopt;
    }
    if (h.width * h.height > kMaxPicturePixels) {
        error = "the bitmap is too large";
        return std::nullopt;
    }
    const bool fields = h.compression == kBitFields || h.compression == kAlphaBitFields;
    const int bpp = h.bitCount;
    const bool depthFits =
        (h.compression == kRgb &&
         (bpp == 1 || bpp == 2 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)) ||
        (h.compression == kRle8 && bpp == 8) || (h.compression == kRle4 && bpp == 4) ||
        (fields && (bpp == 16 || bpp == 32));
    if (!depthFits) {
        error = "unsupported bitmap depth or compression (" + std::to_string(bpp) +
                " bits, compression " + std::to_string(h.compression) + ")";
        return std::nullopt;
    }
    if (h.compression == kRgb && bpp == 16) h.masks = {0x7C00, 0x03E0, 0x001F};
    if (h.compression == kRgb && bpp == 32) h.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    return h;
}

// Number of colour-table entries the header promises.
size_t PaletteEntries(const Header& h) {
    if (h.bitCount > 8) return 0;
    const size_t full = size_t{1} << h.bitCount;
    return h.colorsUsed != 0 && h.colorsUsed < full ? h.colorsUsed : full;
}

// Where the pixels start. A writer that left the offset at 0 or pointed it
// beyond the file is forgiven: the pixels then follow the colour table.
size_t PixelOffset(const Bytes& b, const Header& h) {
    const uint32_t stated = b.U32(10);
    if (stated >= h.paletteStart && stated < b.size()) return stated;
    return h.paletteStart + PaletteEntries(h) * h.paletteEntrySize;
}

// A colour table shorter than the header promises is read as far as it
// goes (up to the pixels); the missing entries are black.
std::vector<uint32_t> ReadPalette(const Bytes& b, const Header& h, size_t pixelOffset) {
    std::vector<uint32_t> palette;
    const size_t end = std::min(pixelOffset, b.size());
    for (size_t i = 0; i < PaletteEntries(h); ++i) {
        const size_t o = h.paletteStart + i * h.paletteEntrySize;
        if (o + 3 > end) break;
        palette.push_back(kBlack | (b.U8(o + 2) << 16) | (b.U8(o + 1) << 8) | b.U8(o));
    }
    return palette;
}

uint32_t PaletteColor(const std::vector<uint32_t>& palette, uint32_t index) {
    return index < palette.size() ? palette[index] : kBlack;
}

bool DecodeUncompressed(const Bytes& b, const Header& h, const std::vector<uint32_t>& palette,
                        size_t offset, Picture& out, std::string& error) {
    const int64_t bitsPerRow = h.width * h.bitCount;
    const int64_t stride = (bitsPerRow + 31) / 32 * 4;
    // The padding after the last row may be missing; its pixels may not.
    const int64_t needed = stride * (h.height - 1) + (bitsPerRow + 7) / 8;
    if (offset > b.size() || static_cast<int64_t>(b.size() - offset) < needed) {
        error = "the bitmap's pixel data is cut short";
        return false;
    }
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    for (int64_t row = 0; row < h.height; ++row) {
        const size_t src = offset + static_cast<size_t>(stride * row);
        const int64_t y = h.topDown ? row : h.height - 1 - row;
        uint32_t* dest = out.pixels.data() + y * h.width;
        for (int64_t x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    // Indices are packed from the most significant bit.
                    const int64_t bit = x * h.bitCount;
                    const uint8_t byte = b.U8(src + static_cast<size_t>(bit / 8));
                    const int shift = 8 - h.bitCount - static_cast<int>(bit % 8);
                    dest[x] = PaletteColor(palette, (byte >> shift) & ((1u << h.bitCount) - 1));
                    break;
                }
                case 16:
                case 32: {
                    const size_t o = src + static_cast<size_t>(x * (h.bitCount / 8));
                    const uint32_t v = h.bitCount == 16 ? b.U16(o) : b.U32(o);
                    dest[x] =
                        kBlack | (red.Extract(v) << 16) | (green.Extract(v) << 8) | blue.Extract(v);
                    break;
                }
                case 24: {
                    const size_t o = src + static_cast<size_t>(x * 3);
                    dest[x] = kBlack | (b.U8(o + 2) << 16) | (b.U8(o + 1) << 8) | b.U8(o);
                    break;
                }
            }
        }
    }
    return true;
}

// RLE8 and RLE4. Pixels the stream skips (by a delta, an early end of line
// or an early end of the data) stay black; runs past the right edge are
// dropped. Data that ends without the end-of-bitmap code keeps what was
// decoded so far.
void DecodeRunLength(const Bytes& b, const Header& h, const std::vector<uint32_t>& palette,
                     size_t offset, Picture& out) {
    const bool four = h.compression == kRle4;
    int64_t x = 0, row = 0;
    auto put = [&](uint32_t index) {
        if (x < h.width && row < h.height) {
            const int64_t y = h.topDown ? row : h.height - 1 - row;
            out.pixels[static_cast<size_t>(y * h.width + x)] = PaletteColor(palette, index);
        }
        ++x;
    };
    size_t p = offset;
    while (p + 1 < b.size() && row < h.height) {
        const uint8_t count = b.U8(p), value = b.U8(p + 1);
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of bitmap
            return;
        } else if (value == 2) {  // delta: move right and up (in file order)
            if (p + 1 >= b.size()) return;
            x += b.U8(p);
            row += b.U8(p + 1);
            p += 2;
        } else {  // absolute run of `value` indices, padded to 16 bits
            const size_t bytes = four ? (value + 1u) / 2 : value;
            for (size_t i = 0; i < value; ++i) {
                const size_t o = p + (four ? i / 2 : i);
                if (o >= b.size()) return;
                const uint8_t byte = b.U8(o);
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            p += bytes + (bytes & 1);
        }
    }
}

}  // namespace

bool LooksLikeBmp(std::span<const uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

std::optional<Picture> DecodeBmp(std::span<const uint8_t> bytes, std::string& error) {
    if (!LooksLikeBmp(bytes)) {
        error = "not a Windows bitmap";
        return std::nullopt;
    }
    const Bytes b(bytes);
    const std::optional<Header> h = ReadHeader(b, error);
    if (!h) return std::nullopt;

    const size_t offset = PixelOffset(b, *h);
    const std::vector<uint32_t> palette = ReadPalette(b, *h, offset);

    Picture picture;
    picture.width = static_cast<int>(h->width);
    picture.height = static_cast<int>(h->height);
    picture.pixels.assign(static_cast<size_t>(h->width * h->height), kBlack);
    if (h->compression == kRle8 || h->compression == kRle4) {
        DecodeRunLength(b, *h, palette, offset, picture);
    } else if (!DecodeUncompressed(b, *h, palette, offset, picture, error)) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace kobri
