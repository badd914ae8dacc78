#pragma once
// Glyphs and metrics from Qt, with the IPA fonts standing in for the
// Windows Japanese faces. Needs a QGuiApplication.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/font_engine.h"

namespace kobri {

class QtFontEngine : public FontEngine {
  public:
    double LineHeight(const FontStyle& font) override;
    double TextWidth(const FontStyle& font, std::u16string_view text) override;
    PixelRect DrawText(const PixelTarget& target, double x, double y, const FontStyle& font,
                       uint32_t colorRef, std::u16string_view text) override;

    // The family drawn for a face name as a script writes it: the Windows
    // Japanese faces map to their IPA counterparts, a face the system has
    // is used as it is, and any other face falls back to IPAGothic.
    QString FamilyFor(const std::u16string& face);
    QFont QFontFor(const FontStyle& font);

    // Rendered glyphs are kept up to this many bytes; the ones used least
    // recently go first.
    static constexpr size_t kGlyphCacheBytes = size_t{16} << 20;
    // Glyphs of larger fonts are never kept: each is drawn straight onto the
    // part of the surface it covers, so its cost stays that of the surface.
    static constexpr int kLargestCachedPixelSize = 256;
    // Fonts (sizes and styles) kept ready at a time.
    static constexpr size_t kPreparedFonts = 32;

    size_t glyphCacheBytes() const { return glyphBytes_; }

  private:
    // One rendered character: its coverage mask, placed relative to the
    // top-left corner of the text cell.
    struct Glyph {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> alpha;
    };
    struct Prepared {
        uint32_t id;
        FontStyle style;
        QFont font;
        QFontMetrics metrics;
        QFontMetricsF metricsF;
        // metrics.height(), asked for every character drawn.
        int cellHeight;
        std::unordered_map<char16_t, int> advances;
        // The advances last looked up, by the character's low byte: each
        // character drawn asks for its advance four times.
        struct RecentAdvance {
            int32_t c = -1;
            int advance = 0;
        };
        std::array<RecentAdvance, 256> recentAdvances{};
    };
    struct CachedGlyph {
        uint64_t key;
        Glyph glyph;
    };

    // Text is drawn one character at a time, so rendering each character
    // once per font and blending its mask afterwards keeps the typewriter
    // and skipping fast.
    Prepared& Prepare(const FontStyle& font);
    int AdvanceOf(Prepared& prepared, char16_t c);
    const Glyph& CachedGlyphFor(Prepared& prepared, char16_t c);
    Glyph Render(const Prepared& prepared, char16_t c, int64_t originX, int64_t originY,
                 int canvasWidth, int canvasHeight, bool trim) const;
    // What a kept glyph costs the cache.
    static size_t GlyphBytes(const Glyph& g) {
        return g.alpha.size() + sizeof(CachedGlyph) + 4 * sizeof(void*);
    }

    // Most recently used first.
    std::list<std::unique_ptr<Prepared>> prepared_;
    std::list<CachedGlyph> glyphs_;
    std::unordered_map<uint64_t, std::list<CachedGlyph>::iterator> glyphIndex_;
    size_t glyphBytes_ = 0;
    uint32_t nextId_ = 1;
    std::unordered_map<std::u16string, QString> families_;
};

}  // namespace kobri
