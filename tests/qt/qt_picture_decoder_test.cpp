// Pictures recognised by content: bitmaps through the engine's decoder,
// PNG, JPEG and GIF through Qt, translucency laid over black.
#include "platform/qt/qt_picture_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>

#include "platform/bmp_decoder.h"
#include "support/bmp_fixture.h"

namespace kobri {
namespace {

// Makes an opaque pixel from a 0xRRGGBB colour by setting the alpha byte to 0xFF, so Px(0x123456)
// is 0xFF123456, the form the decoded pixels are compared in.
constexpr uint32_t Px(uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// Encodes the image with Qt's writer into a file in a fresh temporary directory, which is removed
// when dir goes out of scope, and returns the file's bytes. A failed save or open is reported as a
// test failure and yields no bytes. The default quality of -1 leaves the choice to Qt.
std::vector<uint8_t> SavedAs(const QImage& image, const char* format, int quality = -1) {
    QTemporaryDir dir;
    const QString path =
        dir.filePath(QStringLiteral("picture.%1").arg(QString::fromLatin1(format).toLower()));
    EXPECT_TRUE(image.save(path, format, quality)) << format;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Qt reads GIF but does not write it. This writer keeps LZW from growing:
// a clear code after every two indices holds the code size at 3 bits, so
// the four-colour table's indices go out as they are.
std::vector<uint8_t> TinyGif(int width, int height, const std::array<uint32_t, 4>& palette,
                             const std::vector<uint8_t>& indices, int transparentIndex) {
    // GIF89a header, then u16 writes the logical screen size as little-endian 16-bit values.
    std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    auto u16 = [&](int v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    u16(width);
    u16(height);
    // Packed field 0x81 means a global table is present with size field 1, giving 2^(1+1) = 4
    // entries of three bytes each. Background index and aspect ratio follow as 0.
    b.insert(b.end(), {0x81, 0, 0});  // global colour table of 4 entries
    for (uint32_t c : palette) b.insert(b.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    // Graphic control extension: four data bytes whose flag 0x01 marks transparentIndex as
    // transparent, with zero delay, then its terminator. It is left out when the index is
    // negative.
    if (transparentIndex >= 0)
        b.insert(b.end(), {0x21, 0xF9, 4, 0x01, 0, 0, static_cast<uint8_t>(transparentIndex), 0});
    // Image descriptor: the frame covers the whole screen from (0, 0), with no local table and no
    // interlacing.
    b.push_back(0x2C);
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    b.push_back(0);
    b.push_back(2);  // minimum code size: clear = 4, end = 5

    // Codes go out least significant bit first, as GIF's LZW stream wants. bits holds the bits not
    // yet written and count says how many there are.
    std::vector<uint8_t> packed;
    uint32_t bits = 0;
    int count = 0;
    // With codes 4 then 1, bits becomes 4 with count 3, then 1 << 3 makes bits 12 with count 6. No
    // byte is written until a third code brings count to 9.
    auto put = [&](uint32_t code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    // After a clear, the decoder's first code adds no table entry and its second adds entry 6. The
    // table therefore never reaches entry 8, where codes would widen to 4 bits.
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) put(4);
        put(indices[i]);
    }
    // End-of-information code, then the partial last byte, whose high bits are zero.
    put(5);
    if (count > 0) packed.push_back(static_cast<uint8_t>(bits));
    // Image data goes in sub-blocks of at most 255 bytes, each led by its length, so a 600-byte
    // stream becomes blocks of 255, 255 and 90.
    for (size_t at = 0; at < packed.size(); at += 255) {
        const size_t n = std::min<size_t>(255, packed.size() - at);
        b.push_back(static_cast<uint8_t>(n));
        b.insert(b.end(), packed.begin() + static_cast<ptrdiff_t>(at),
                 packed.begin() + static_cast<ptrdiff_t>(at + n));
    }
    // A zero-length block ends the image data, and 0x3B ends the file.
    b.push_back(0);
    b.push_back(0x3B);
    return b;
}

// Decodes with a fresh decoder and turns a refusal into a test failure carrying the decoder's
// message. Callers still assert on the result before using it.
std::optional<Picture> Decode(const std::vector<uint8_t>& bytes) {
    QtPictureDecoder decoder;
    std::string error;
    std::optional<Picture> p = decoder.Decode(bytes, error);
    EXPECT_TRUE(p.has_value()) << error;
    return p;
}

TEST(QtPictureDecoder, BitmapsGoToTheEnginesDecoder) {
    // An RLE8 bitmap: a skipped pixel is black by the engine's own rule.
    testing::BmpLayout l;
    l.bitCount = 8;
    l.compression = 1;
    l.palette = {0x000000, 0x112233, 0x445566};
    // The RLE8 pairs are: two of index 1, two of index 2, end of line, two of index 2, end of
    // bitmap. The first line encoded is the bottom row (1, 1, 2, 2). The top row gets two of index
    // 2, and its last two pixels are skipped, hence black.
    const std::vector<uint8_t> bytes =
        testing::WriteBmpData(l, 4, 2, {2, 1, 2, 2, 0, 0, 2, 2, 0, 1});
    const auto p = Decode(bytes);
    ASSERT_TRUE(p);
    std::string error;
    const auto direct = DecodeBmp(bytes, error);
    ASSERT_TRUE(direct);
    // The wrapper gives exactly what DecodeBmp gives on the same bytes.
    EXPECT_EQ(p->pixels, direct->pixels);
    EXPECT_EQ(p->pixels,
              (std::vector<uint32_t>{Px(0x445566), Px(0x445566), Px(0), Px(0),  //
                                     Px(0x112233), Px(0x112233), Px(0x445566), Px(0x445566)}));
}

TEST(QtPictureDecoder, PngWithTranslucencyOverBlack) {
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFF123456);
    image.setPixel(1, 0, 0x00FFFFFF);  // fully transparent white
    image.setPixel(2, 0, 0x80FF0000);  // half-transparent red
    // An alpha of 0x80 over black keeps 0x80 of red's 0xFF. A fully transparent pixel becomes
    // black whatever its colour.
    const auto p = Decode(SavedAs(image, "PNG"));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 3);
    ASSERT_EQ(p->height, 1);
    EXPECT_EQ(p->pixels[0], Px(0x123456));
    EXPECT_EQ(p->pixels[1], Px(0x000000));
    EXPECT_EQ(p->pixels[2], Px(0x800000));
}

TEST(QtPictureDecoder, JpegComesBackCloseToItsColour) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0xCC));
    // Even at quality 100 JPEG is lossy, so each channel may differ from the fill by up to 4,
    // while alpha must come back opaque.
    const auto p = Decode(SavedAs(image, "JPEG", 100));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 16);
    ASSERT_EQ(p->height, 8);
    for (uint32_t pixel : p->pixels) {
        EXPECT_EQ(pixel >> 24, 0xFFu);
        EXPECT_LE(std::abs(static_cast<int>((pixel >> 16) & 0xFF) - 0x33), 4);
        EXPECT_LE(std::abs(static_cast<int>((pixel >> 8) & 0xFF) - 0x66), 4);
        EXPECT_LE(std::abs(static_cast<int>(pixel & 0xFF) - 0xCC), 4);
    }
}

TEST(QtPictureDecoder, GifWithATransparentIndex) {
    const std::array<uint32_t, 4> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Index 3, white, is transparent, so the fourth pixel, the first of the second row, comes back
    // black.
    const auto p = Decode(TinyGif(3, 2, palette, {0, 1, 2, 3, 2, 1}, 3));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 3);
    ASSERT_EQ(p->height, 2);
    EXPECT_EQ(p->pixels, (std::vector<uint32_t>{Px(0xFF0000), Px(0x00FF00), Px(0x0000FF),
                                                Px(0x000000), Px(0x0000FF), Px(0x00FF00)}));
}

TEST(QtPictureDecoder, RefusesPicturesLargerThanBitmapsMayBe) {
    // One-bit pictures keep the files small; the limit counts pixels.
    QImage huge(6000, 6000, QImage::Format_Mono);
    huge.fill(0);
    // 6000 × 6000 is 36,000,000 pixels and is refused, while 5792 × 5792 is 33,547,264 and is
    // accepted, so the limit lies between them. One decoder and one error string serve both calls.
    QImage largest(5792, 5792, QImage::Format_Mono);
    largest.fill(1);
    QtPictureDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.Decode(SavedAs(huge, "PNG"), error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    const std::optional<Picture> p = decoder.Decode(SavedAs(largest, "PNG"), error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width * p->height, 5792 * 5792);
}

TEST(QtPictureDecoder, RefusesWhatIsNoPicture) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<uint8_t> png = SavedAs(image, "PNG");
    // Cut to 30 bytes, the PNG keeps its signature and part of its header. Cut to 4, the JPEG
    // keeps only its first four bytes.
    png.resize(30);
    std::vector<uint8_t> jpeg = SavedAs(image, "JPEG");
    jpeg.resize(4);
    const std::string text = "<Image Load:bg.bmp:>";
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"cut PNG", png},
        {"cut JPEG", jpeg},
        {"GIF signature only", {'G', 'I', 'F', '8', '9', 'a'}},
        {"bitmap signature only", {'B', 'M'}},
    };
    QtPictureDecoder decoder;
    for (const auto& c : cases) {
        // A fresh error string on each pass, so a non-empty one shows that this refusal wrote its
        // own message.
        std::string error;
        EXPECT_FALSE(decoder.Decode(c.bytes, error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace kobri
