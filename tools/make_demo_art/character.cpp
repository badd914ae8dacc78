// The demo character: a girl in a blue dress, drawn as flat shapes with a
// dark outline, then laid out as a sprite sheet with its mask.
#include "scenes.h"

namespace demo_art {

namespace {

constexpr uint32_t kSkin = 0xF7D9C4, kSkinShade = 0xE8BBA2;
constexpr uint32_t kHair = 0x4A2C1E, kHairLight = 0x6E4230;
constexpr uint32_t kDress = 0x4A6FB4, kDressShade = 0x3A5894;
constexpr uint32_t kCollar = 0xF6F4EE, kRibbon = 0xD0404A;
constexpr uint32_t kEye = 0x2E3E72, kShoe = 0x5A3420;
// Not black, so the outline is never mistaken for a transparent pixel.
constexpr uint32_t kOutline = 0x2A1A16;

IndexedCanvas DrawFigure() {
    IndexedCanvas c(kCharacterWidth, kCharacterHeight);
    const uint8_t skin = c.Color(kSkin), hair = c.Color(kHair), dress = c.Color(kDress);
    const uint8_t dressShade = c.Color(kDressShade), shoe = c.Color(kShoe);

    // Long hair behind everything.
    c.FillEllipse(80, 70, 50, 54, hair);
    c.FillPolygon({{34, 70}, {126, 70}, {132, 176}, {112, 186}, {48, 186}, {28, 176}}, hair);

    // Legs and shoes below the skirt.
    c.FillRect(63, 236, 13, 48, skin);
    c.FillRect(84, 236, 13, 48, skin);
    c.FillEllipse(69, 290, 11, 7, shoe);
    c.FillEllipse(91, 290, 11, 7, shoe);

    // Arms in sleeves, hands at the hips.
    c.FillPolygon({{44, 120}, {58, 122}, {52, 196}, {38, 194}}, dress);
    c.FillPolygon({{116, 120}, {102, 122}, {108, 196}, {122, 194}}, dress);
    c.FillEllipse(45, 202, 9, 10, skin);
    c.FillEllipse(115, 202, 9, 10, skin);

    // Dress: bodice, then a flared skirt with two folds.
    c.FillRect(73, 100, 14, 18, c.Color(kSkinShade));  // neck
    c.FillPolygon({{50, 118}, {110, 118}, {100, 172}, {60, 172}}, dress);
    c.FillPolygon({{60, 170}, {100, 170}, {128, 240}, {32, 240}}, dress);
    c.FillPolygon({{70, 176}, {74, 176}, {60, 238}, {54, 238}}, dressShade);
    c.FillPolygon({{86, 176}, {90, 176}, {106, 238}, {100, 238}}, dressShade);
    c.FillPolygon({{62, 116}, {98, 116}, {80, 138}}, c.Color(kCollar));
    c.FillPolygon({{72, 132}, {88, 132}, {84, 142}, {76, 142}}, c.Color(kRibbon));
    c.FillRect(60, 168, 40, 5, dressShade);  // waist band

    // Face, fringe and the hair's light streak.
    c.FillEllipse(80, 70, 31, 37, skin);
    c.FillPolygon({{46, 62},
                   {50, 36},
                   {80, 24},
                   {110, 36},
                   {114, 62},
                   {100, 48},
                   {88, 58},
                   {78, 46},
                   {64, 58}},
                  hair);
    c.FillPolygon({{62, 34}, {84, 28}, {70, 40}}, c.Color(kHairLight));
    const uint8_t eye = c.Color(kEye), white = c.Color(0xFFFFFF);
    for (int x : {67, 93}) {
        c.FillEllipse(x, 76, 4.5, 6.5, eye);
        c.FillRect(x - 2, 72, 2, 2, white);
    }
    c.FillRect(76, 92, 8, 2, c.Color(0xC8606A));
    c.FillEllipse(60, 86, 5, 2.5, c.Color(0xF2B8B0));
    c.FillEllipse(100, 86, 5, 2.5, c.Color(0xF2B8B0));

    // Outline: every figure pixel next to a transparent one.
    const uint8_t outline = c.Color(kOutline);
    IndexedCanvas shape = c;
    auto transparent = [&](int x, int y) {
        return x < 0 || y < 0 || x >= shape.width() || y >= shape.height() || shape.At(x, y) == 0;
    };
    c.FillWhere(
        [&](int x, int y) {
            return !transparent(x, y) && (transparent(x - 1, y) || transparent(x + 1, y) ||
                                          transparent(x, y - 1) || transparent(x, y + 1));
        },
        outline);
    return c;
}

}  // namespace

IndexedCanvas DrawCharacterSheet() {
    const IndexedCanvas figure = DrawFigure();
    IndexedCanvas sheet(2 * kCharacterWidth, kCharacterHeight);
    // The figure's colours in the same order, so index 0 stays black.
    for (uint32_t rgb : figure.palette()) sheet.Color(rgb);
    const uint8_t white = sheet.Color(0xFFFFFF);
    for (int y = 0; y < kCharacterHeight; ++y)
        for (int x = 0; x < kCharacterWidth; ++x) {
            const uint8_t index = figure.At(x, y);
            sheet.Set(x, y, index);
            sheet.Set(kCharacterWidth + x, y, index == 0 ? white : 0);
        }
    return sheet;
}

}  // namespace demo_art
