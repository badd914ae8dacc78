#include "platform/qt/qt_font_engine.h"

#include <QColor>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>

#include "platform/font_size.h"
#include "platform/qt/glyph_blend.h"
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

// Beyond this distance from a surface no text, however long, reaches it;
// positions are whole pixels in 64 bits below it, so nothing overflows.
constexpr double kFarAway = 1e15;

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
    // Text and its marks take turns with two styles: each is found as it
    // was asked for before, without making a font to compare.
    for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
        if (SameStyle((*it)->style, style)) {
            if (it != prepared_.begin()) prepared_.splice(prepared_.begin(), prepared_, it);
            return *prepared_.front();
        }
    // Sizes in points that give the same pixel size draw the same glyphs.
    const QFont font = QFontFor(style);
    for (auto it = prepared_.begin(); it != prepared_.end(); ++it) {
        const QFont& f = (*it)->font;
        if (f.family() == font.family() && f.pixelSize() == font.pixelSize() &&
            f.bold() == font.bold() && f.italic() == font.italic()) {
            (*it)->style = style;
            prepared_.splice(prepared_.begin(), prepared_, it);
            return *prepared_.front();
        }
    }
    const QFontMetrics metrics(font);
    prepared_.push_front(std::make_unique<Prepared>(Prepared{
        nextId_++, style, font, metrics, QFontMetricsF(font), metrics.height(), {}, {}}));
    // The glyphs of a font let go are never asked for again and leave the
    // glyph cache as the least recently used.
    if (prepared_.size() > kPreparedFonts) prepared_.pop_back();
    return *prepared_.front();
}

int QtFontEngine::AdvanceOf(Prepared& p, char16_t c) {
    Prepared::RecentAdvance& recent = p.recentAdvances[c & 0xFF];
    if (recent.c == c) return recent.advance;
    auto found = p.advances.find(c);
    if (found == p.advances.end())
        found = p.advances.emplace(c, p.metrics.horizontalAdvance(QString(QChar(c)))).first;
    recent = {c, found->second};
    return found->second;
}

// Renders c with the top-left corner of its text cell at (originX, originY)
// of a canvas. Trimmed, the mask keeps only the rows and columns that hold
// ink and says where they lie relative to the cell; untrimmed, it is the
// whole canvas.
QtFontEngine::Glyph QtFontEngine::Render(const Prepared& p, char16_t c, int64_t originX,
                                         int64_t originY, int canvasWidth, int canvasHeight,
                                         bool trim) const {
    QImage canvas(canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setFont(p.font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(static_cast<double>(originX),
                                 static_cast<double>(originY) + p.metrics.ascent()),
                         QString(QChar(c)));
    }
    int minX = 0, minY = 0, maxX = canvasWidth - 1, maxY = canvasHeight - 1;
    if (trim) {
        minX = canvasWidth, minY = canvasHeight, maxX = -1, maxY = -1;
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
    }
    Glyph g;
    if (maxX < 0) return g;
    g.left = static_cast<int>(minX - originX);
    g.top = static_cast<int>(minY - originY);
    g.width = maxX - minX + 1;
    g.height = maxY - minY + 1;
    g.alpha.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(minY + y));
        for (int x = 0; x < g.width; ++x)
            g.alpha[static_cast<size_t>(y) * g.width + x] = qAlpha(line[minX + x]);
    }
    return g;
}

const QtFontEngine::Glyph& QtFontEngine::CachedGlyphFor(Prepared& p, char16_t c) {
    const uint64_t key = (static_cast<uint64_t>(p.id) << 16) | c;
    if (const auto found = glyphIndex_.find(key); found != glyphIndex_.end()) {
        glyphs_.splice(glyphs_.begin(), glyphs_, found->second);
        return glyphs_.front().glyph;
    }
    // Room for overhangs (italics, accents) on every side; the mask keeps
    // only the ink.
    const int pad = p.font.pixelSize() + 2;
    Glyph g = Render(p, c, pad, pad, AdvanceOf(p, c) + 2 * pad, p.cellHeight + 2 * pad, true);
    const size_t bytes = GlyphBytes(g);
    while (!glyphs_.empty() && glyphBytes_ + bytes > kGlyphCacheBytes) {
        const CachedGlyph& oldest = glyphs_.back();
        glyphBytes_ -= GlyphBytes(oldest.glyph);
        glyphIndex_.erase(oldest.key);
        glyphs_.pop_back();
    }
    glyphs_.push_front({key, std::move(g)});
    glyphIndex_.emplace(key, glyphs_.begin());
    glyphBytes_ += bytes;
    return glyphs_.front().glyph;
}

double QtFontEngine::LineHeight(const FontStyle& style) {
    const QFontMetricsF& m = Prepare(style).metricsF;
    return std::ceil(m.ascent() + m.descent() + std::max(0.0, m.leading()));
}

double QtFontEngine::TextWidth(const FontStyle& style, std::u16string_view text) {
    // Whole-pixel advances, as the positions they feed are whole pixels.
    Prepared& p = Prepare(style);
    double width = 0;
    for (char16_t c : text) width += AdvanceOf(p, c);
    return width;
}

PixelRect QtFontEngine::DrawText(const PixelTarget& target, double x, double y,
                                 const FontStyle& style, uint32_t colorRef,
                                 std::u16string_view text) {
    PixelRect painted;
    if (text.empty() || target.empty()) return painted;
    // NaN fails both tests.
    if (!(std::fabs(x) < kFarAway && std::fabs(y) < kFarAway)) return painted;
    Prepared& p = Prepare(style);
    // (x, y) is the top-left corner of the text cell. Ink stays within pad
    // pixels around the cell, as the cached glyphs' canvases do.
    int64_t penX = std::llround(x);
    const int64_t cellTop = std::llround(y);
    const int64_t pad = p.font.pixelSize() + 2;
    const int64_t cellHeight = p.cellHeight;
    if (cellTop + cellHeight + pad <= 0 || cellTop - pad >= target.height) return painted;
    const bool large = p.font.pixelSize() > kLargestCachedPixelSize;
    for (char16_t c : text) {
        const int advance = AdvanceOf(p, c);
        const int64_t boxLeft = penX - pad, boxRight = penX + advance + pad;
        if (boxRight > 0 && boxLeft < target.width) {
            if (!large) {
                const Glyph& g = CachedGlyphFor(p, c);
                painted = BoundingBox(painted,
                                      BlendMaskWide(target, penX + g.left, cellTop + g.top, g.width,
                                                    g.height, g.alpha.data(), g.width, colorRef));
            } else {
                // Only the part of the glyph's box that lies on the target.
                const int64_t left = std::max<int64_t>(0, boxLeft);
                const int64_t top = std::max<int64_t>(0, cellTop - pad);
                const int64_t right = std::min<int64_t>(target.width, boxRight);
                const int64_t bottom = std::min<int64_t>(target.height, cellTop + cellHeight + pad);
                const Glyph g =
                    Render(p, c, penX - left, cellTop - top, static_cast<int>(right - left),
                           static_cast<int>(bottom - top), false);
                painted = BoundingBox(painted, BlendMaskWide(target, left, top, g.width, g.height,
                                                             g.alpha.data(), g.width, colorRef));
            }
        }
        penX += advance;
    }
    return painted;
}

}  // namespace kobri
