#pragma once
// Glyphs and metrics from Qt, with the IPA fonts standing in for the
// Windows Japanese faces. Needs a QGuiApplication.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/font_engine.h"

namespace kobri {

class QtFontEngine : public FontEngine {
  public:
    double LineHeight(const FontStyle& font) override;
    double TextWidth(const FontStyle& font, std::u16string_view text) override;
    void DrawText(const PixelTarget& target, double x, double y, const FontStyle& font,
                  uint32_t colorRef, std::u16string_view text) override;

    // The family drawn for a face name as a script writes it: the Windows
    // Japanese faces map to their IPA counterparts, a face the system has
    // is used as it is, and any other face falls back to IPAGothic.
    QString FamilyFor(const std::u16string& face);
    QFont QFontFor(const FontStyle& font);

  private:
    // One rendered character: its advance and its coverage mask, placed
    // relative to the top-left corner of the text cell.
    struct Glyph {
        int advance = 0;
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> alpha;
    };
    struct Prepared {
        FontStyle style;
        QFont font;
        QFontMetrics metrics;
        QFontMetricsF metricsF;
        std::unordered_map<char16_t, Glyph> glyphs;
    };
    // Text is drawn one character at a time, so rendering each character
    // once per font and blending its mask afterwards keeps the typewriter
    // and skipping fast.
    Prepared& Prepare(const FontStyle& font);
    const Glyph& GlyphFor(Prepared& prepared, char16_t c);

    Prepared* last_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Prepared>> prepared_;
    std::unordered_map<std::u16string, QString> families_;
};

}  // namespace kobri
