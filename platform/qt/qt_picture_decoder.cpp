/*
 * Decodes picture bytes by sniffing their leading bytes: bitmaps go to DecodeBmp, and PNG, JPEG
 * and GIF signatures pick a Qt image reader over an in-memory buffer. The pixel limit is applied
 * twice, once to the size the header reports and once to the decoded image. PictureFromImage then
 * flattens the result to opaque pixels.
 */
#include "platform/qt/qt_picture_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "platform/bmp_decoder.h"

namespace kobri {

namespace {

struct Signature {
    std::string_view magic;
    const char* format;  // Qt's name for the reader
};

// GIF87a and GIF89a share their first four bytes.
constexpr std::array<Signature, 3> kSignatures{{
    {"\x89PNG\r\n\x1a\n", "PNG"},
    {"\xFF\xD8\xFF", "JPEG"},
    {"GIF8", "GIF"},
}};

// The first signature that is a prefix of the bytes wins; input shorter than a magic, such as the
// two bytes FF D8, fails that entry, and nullptr means nothing matched.
const char* SniffFormat(std::span<const uint8_t> bytes) {
    for (const Signature& s : kSignatures) {
        if (bytes.size() >= s.magic.size() &&
            std::equal(s.magic.begin(), s.magic.end(), bytes.begin(),
                       [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }))
            return s.format;
    }
    return nullptr;
}

}  // namespace

Picture PictureFromImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Picture p;
    p.width = image.width();
    p.height = image.height();
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        // Premultiplied colour is already the colour over black.
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        // OR-ing in 0xFF000000 only makes each pixel opaque: a half-covered white pixel,
        // premultiplied 0x80808080, becomes 0xFF808080, which is mid-grey.
        std::transform(line, line + p.width, p.pixels.begin() + static_cast<ptrdiff_t>(y) * p.width,
                       [](uint32_t pixel) { return pixel | 0xFF000000u; });
    }
    return p;
}

std::optional<Picture> QtPictureDecoder::Decode(std::span<const uint8_t> bytes,
                                                std::string& error) {
    if (LooksLikeBmp(bytes)) return DecodeBmp(bytes, error);
    const char* format = SniffFormat(bytes);
    if (!format) {
        error = "not a picture in a known format (BMP, PNG, JPEG, GIF)";
        return std::nullopt;
    }
    // fromRawData wraps the bytes without copying, so they must outlive the buffer and reader,
    // which they do because both end with this call.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The same limit as for bitmaps, from the header where the format has
    // one, before any pixel is decoded.
    const auto tooLarge = [](QSize size) {
        // A reader that cannot tell the size from the header gives an invalid QSize, which passes
        // this test and leaves the check to the decoded image.
        return size.isValid() &&
               static_cast<int64_t>(size.width()) * size.height() > kMaxPicturePixels;
    };
    if (tooLarge(reader.size())) {
        error = std::string(format) + " picture is too large";
        return std::nullopt;
    }
    // An animated GIF shows its first frame.
    QImage image = reader.read();
    if (image.isNull()) {
        error = std::string(format) + " picture unreadable: " + reader.errorString().toStdString();
        return std::nullopt;
    }
    if (tooLarge(image.size())) {
        error = std::string(format) + " picture is too large";
        return std::nullopt;
    }
    return PictureFromImage(image);
}

}  // namespace kobri
