#include "tools/make_icons/kit_icons.h"

#include "tools/make_icons/svg_writer.h"

namespace kobri::icons {

namespace {

constexpr int kCanvas = 128;
constexpr const char* kPaper = "#fbf8f0";
constexpr const char* kInk = "#3b3f4a";
constexpr const char* kBand = "#c8372d";

// A game screen: sky, sun, two hills, and the text window with two lines
// and the page-wait mark that readers know from every text novel.
std::string Player() {
    SvgWriter svg(kCanvas);
    svg.VerticalGradient("sky", "#6fbef0", "#f9dcae");
    svg.Rect(6, 12, 116, 104, 16, "#1d2a4a");
    svg.Rect(14, 20, 100, 88, 7, "sky");
    svg.Circle(90, 40, 10, "#fff4b8");
    svg.Path("M14 80 Q42 54 74 76 L74 101 Q74 108 67 108 L21 108 Q14 108 14 101 Z", "#4f9a4f");
    svg.Path("M40 84 Q80 52 114 72 L114 101 Q114 108 107 108 L47 108 Q40 108 40 101 Z",
             "#6cb85f");
    svg.Rect(20, 78, 88, 24, 5, "#1f2f5c", "#f4f6ff", 2);
    svg.Rect(27, 85, 52, 4, 2, "#ffffff");
    svg.Rect(27, 93, 36, 4, 2, "#ffffff");
    svg.Path("M92 89 L102 89 L97 96 Z", "#ffd447");
    return svg.Finish();
}

// One sheet of paper at the origin of the current group.
void Sheet(SvgWriter& svg) { svg.Rect(0, 0, 52, 66, 4, kPaper, kInk, 2.5); }

// Three files of a game (a picture, a piece of music, a script) held by one
// band with a play mark: bound into one game program.
std::string Binder() {
    SvgWriter svg(kCanvas);
    svg.VerticalGradient("picture", "#6fbef0", "#f9dcae");
    svg.BeginGroup(22, 26, -14);
    Sheet(svg);
    svg.Rect(7, 8, 38, 28, 2, "picture");
    svg.Path("M7 30 Q20 18 33 28 Q40 24 45 27 L45 36 L7 36 Z", "#4f9a4f");
    svg.EndGroup();
    svg.BeginGroup(58, 18, 12);
    Sheet(svg);
    svg.Ellipse(20, 44, 7, 5.5, kInk);
    svg.Path("M26 44 L26 16 Q32 22 38 22", "none", kInk, 3);
    svg.EndGroup();
    svg.BeginGroup(38, 38);
    Sheet(svg);
    svg.Rect(8, 12, 36, 4, 2, "#8b8f99");
    svg.Rect(8, 22, 28, 4, 2, "#8b8f99");
    svg.Rect(8, 32, 34, 4, 2, "#8b8f99");
    svg.EndGroup();
    svg.Rect(18, 76, 92, 20, 4, kBand, "#7d1f19", 2);
    svg.Path("M58 79 L72 86 L58 93 Z", "#ffffff");
    return svg.Finish();
}

// A figure standing for a character picture.
void Figure(SvgWriter& svg, double x, const char* skin, const char* dress) {
    svg.Circle(x, 50, 10, skin);
    svg.Path("M" + Num(x - 16) + " 96 Q" + Num(x - 14) + " 66 " + Num(x) + " 63 Q" +
                 Num(x + 14) + " 66 " + Num(x + 16) + " 96 Z",
             dress);
}

// The sprite sheet the mask maker writes: the picture with its transparent
// colour turned black, and beside it the mask, white where that colour was.
std::string Stencilor() {
    SvgWriter svg(kCanvas);
    svg.Rect(4, 22, 120, 84, 6, "#d9dde6", kInk, 2.5);
    svg.Rect(10, 28, 52, 72, 3, "#000000");
    Figure(svg, 36, "#f2c9a0", "#3a6fd8");
    svg.Rect(66, 28, 52, 72, 3, "#ffffff");
    Figure(svg, 92, "#000000", "#000000");
    // The transparent colour the reader picked, as a swatch in the corner.
    svg.Rect(96, 6, 26, 20, 4, "#ff00ff", kInk, 2);
    return svg.Finish();
}

// A project file: a page listing the program to write and its files.
std::string ProjectFile() {
    SvgWriter svg(kCanvas);
    svg.Path("M26 6 L80 6 L104 30 L104 120 Q104 122 102 122 L28 122 Q26 122 26 120 Z",
             kPaper, kInk, 3);
    svg.Path("M80 6 L80 30 L104 30 Z", "#dcd5c3", kInk, 3);
    svg.Rect(38, 42, 40, 5, 2, kBand);
    svg.Rect(38, 56, 52, 4, 2, "#8b8f99");
    svg.Rect(38, 66, 44, 4, 2, "#8b8f99");
    svg.Rect(38, 76, 50, 4, 2, "#8b8f99");
    svg.Rect(38, 98, 54, 14, 3, kBand);
    svg.Path("M60 101 L69 105 L60 109 Z", "#ffffff");
    return svg.Finish();
}

}  // namespace

std::vector<Icon> KitIcons() {
    return {
        {"org.kobri.kobri.svg", Player()},
        {"org.kobri.kobribind.svg", Binder()},
        {"org.kobri.stencilor.svg", Stencilor()},
        {"application-x-kobri-project.svg", ProjectFile()},
    };
}

}  // namespace kobri::icons
