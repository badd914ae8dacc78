#include "platform/qt/qt_font_engine.h"

#include <QColor>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <cmath>

#include "platform/font_size.h"
#include "platform/qt/qt_strings.h"

namespace kobri {

namespace {

constexpr const char* kFallbackFamily = "IPAGothic";

struct FaceMapping {
    const char16_t* windowsFace;
    const char* family;
};

// Both the Japanese names and their ASCII spellings; the P faces are the
// proportional ones.
constexpr FaceMapping kFaceMappings[] = {
    {u"ＭＳ ゴシック", "IPAGothic"},    {u"MS Gothic", "IPAGothic"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
    {u"ＭＳ 明朝", "IPAMincho"},        {u"MS Mincho", "IPAMincho"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},     {u"MS PMincho", "IPAPMincho"},
};

bool SameStyle(const FontStyle& a, const FontStyle& b) {
    return a.face == b.face && a.points == b.points && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace

QString QtFontEngine::FamilyFor(const std::u16string& face) {
    const auto known = families_.find(face);
    if (known != families_.end()) return known->second;
    QString family;
    for (const FaceMapping& m : kFaceMappings)
        if (face == m.windowsFace) family = QString::fromLatin1(m.family);
    if (family.isEmpty()) {
        const QString wanted = ToQString(face);
        family = QFontDatabase::hasFamily(wanted) ? wanted : QString::fromLatin1(kFallbackFamily);
    }
    families_.emplace(face, family);
    return family;
}

QFont QtFontEngine::QFontFor(const FontStyle& style) {
    QFont font(FamilyFor(style.face));
    font.setPixelSize(FontPixelSize(style.points));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

QtFontEngine::Prepared& QtFontEngine::Prepare(const FontStyle& style) {
    if (last_ && SameStyle(last_->style, style)) return *last_;
    std::string key = ToQString(style.face).toStdString();
    key +=
        '|' + std::to_string(style.points) + (style.bold ? "|b" : "|") + (style.italic ? "i" : "");
    auto& slot = prepared_[key];
    if (!slot) {
        const QFont font = QFontFor(style);
        slot.reset(new Prepared{style, font, QFontMetrics(font), QFontMetricsF(font), {}});
    }
    last_ = slot.get();
    return *last_;
}

const QtFontEngine::Glyph& QtFontEngine::GlyphFor(Prepared& p, char16_t c) {
    const auto found = p.glyphs.find(c);
    if (found != p.glyphs.end()) return found->second;
    Glyph g;
    const QString text(QChar(static_cast<char16_t>(c)));
    g.advance = p.metrics.horizontalAdvance(text);
    // Render into a canvas with room for overhangs (italics, accents), then
    // keep only the rows and columns that hold ink.
    const int pad = p.font.pixelSize() + 2;
    const int canvasWidth = g.advance + 2 * pad;
    const int canvasHeight = p.metrics.height() + 2 * pad;
    QImage canvas(canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setFont(p.font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(pad, pad + p.metrics.ascent()), text);
    }
    int minX = canvasWidth, minY = canvasHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < canvasHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvasWidth; ++x)
            if (qAlpha(line[x])) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    if (maxX >= 0) {
        g.left = minX - pad;
        g.top = minY - pad;
        g.width = maxX - minX + 1;
        g.height = maxY - minY + 1;
        g.alpha.resize(static_cast<size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(minY + y));
            for (int x = 0; x < g.width; ++x)
                g.alpha[static_cast<size_t>(y) * g.width + x] = qAlpha(line[minX + x]);
        }
    }
    return p.glyphs.emplace(c, std::move(g)).first->second;
}

double QtFontEngine::LineHeight(const FontStyle& style) {
    const QFontMetricsF& m = Prepare(style).metricsF;
    return std::ceil(m.ascent() + m.descent() + std::max(0.0, m.leading()));
}

double QtFontEngine::TextWidth(const FontStyle& style, std::u16string_view text) {
    // Whole-pixel advances, as the positions they feed are whole pixels.
    Prepared& p = Prepare(style);
    double width = 0;
    for (char16_t c : text) width += GlyphFor(p, c).advance;
    return width;
}

void QtFontEngine::DrawText(const PixelTarget& target, double x, double y, const FontStyle& style,
                            uint32_t colorRef, std::u16string_view text) {
    if (text.empty() || target.empty()) return;
    Prepared& p = Prepare(style);
    const int red = colorRef & 0xFF, green = (colorRef >> 8) & 0xFF, blue = (colorRef >> 16) & 0xFF;
    // (x, y) is the top-left corner of the text cell.
    int penX = static_cast<int>(std::lround(x));
    const int cellTop = static_cast<int>(std::lround(y));
    for (char16_t c : text) {
        const Glyph& g = GlyphFor(p, c);
        for (int row = 0; row < g.height; ++row) {
            const int ty = cellTop + g.top + row;
            if (ty < 0 || ty >= target.height) continue;
            uint32_t* line = target.Row(ty);
            const uint8_t* coverage = g.alpha.data() + static_cast<size_t>(row) * g.width;
            for (int col = 0; col < g.width; ++col) {
                const int a = coverage[col];
                const int tx = penX + g.left + col;
                if (a == 0 || tx < 0 || tx >= target.width) continue;
                const uint32_t d = line[tx];
                if (a == 255) {
                    line[tx] = 0xFF000000u | (red << 16) | (green << 8) | blue;
                    continue;
                }
                const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
                const int r = dr + ((red - dr) * a + 127) / 255;
                const int gg = dg + ((green - dg) * a + 127) / 255;
                const int b = db + ((blue - db) * a + 127) / 255;
                line[tx] = 0xFF000000u | (r << 16) | (gg << 8) | b;
            }
        }
        penX += g.advance;
    }
}

}  // namespace kobri
