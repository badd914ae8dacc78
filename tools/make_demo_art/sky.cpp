// An outdoor background: banded sky, sun, clouds, mountains, hills, a field
// with a path and a tree.
#include <algorithm>
#include <cmath>

#include "scenes.h"

namespace demo_art {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kSkyBands = 40;

double MountainTop(int x) {
    return 292 - 38 * std::sin(x * 0.011 + 1.0) - 22 * std::sin(x * 0.027 + 0.4) -
           9 * std::sin(x * 0.071);
}
double HillTop(int x) {
    return 352 + 26 * std::sin(x * 0.0085 + 2.2) + 10 * std::sin(x * 0.029 + 1.0);
}
double FieldTop(int x) {
    return 408 + 12 * std::sin(x * 0.006 + 4.0);
}

void DrawClouds(IndexedCanvas& c, const SkyColors& colors, Random& random) {
    const uint8_t light = c.Color(colors.cloudLight), shade = c.Color(colors.cloudShade);
    const struct {
        double x, y, size;
    } clouds[] = {{120, 90, 1.0}, {330, 60, 0.7}, {560, 190, 0.8}, {250, 200, 0.55}};
    for (const auto& cloud : clouds) {
        // Puffs first in the shade colour, then the same puffs lifted a
        // little in the light colour: the underside stays shaded.
        double puffs[6][3];
        for (auto& p : puffs) {
            p[0] = cloud.x + random.Between(-60, 60) * cloud.size;
            p[1] = cloud.y + random.Between(-8, 8) * cloud.size;
            p[2] = random.Between(18, 34) * cloud.size;
        }
        for (const auto& p : puffs) c.FillEllipse(p[0], p[1], p[2] * 1.5, p[2], shade);
        for (const auto& p : puffs)
            c.FillEllipse(p[0], p[1] - 5 * cloud.size, p[2] * 1.4, p[2] * 0.85, light);
    }
}

void DrawTree(IndexedCanvas& c, const SkyColors& colors, double x, double ground) {
    c.FillPolygon({{x - 8, ground}, {x - 5, ground - 110}, {x + 5, ground - 110}, {x + 9, ground}},
                  c.Color(colors.treeTrunk));
    const uint8_t dark = c.Color(colors.treeDark), light = c.Color(colors.treeLight);
    const double crown[][3] = {
        {0, -150, 48}, {-38, -120, 36}, {36, -118, 38}, {-10, -95, 40}, {20, -185, 30}};
    for (const auto& p : crown) c.FillEllipse(x + p[0], ground + p[1], p[2], p[2] * 0.85, dark);
    for (const auto& p : crown)
        c.FillEllipse(x + p[0] - 8, ground + p[1] - 9, p[2] * 0.6, p[2] * 0.45, light);
}

}  // namespace

SkyColors DaySky() {
    return {0x1F4E9A, 0xC6E4F5, 0xFFF6D2, 0xF3EFC8, 0xFFFFFF, 0xC9D6E8, 0x7E98B8, 0x5C9A52,
            0x8CC36A, 0x6DB04A, 0x4E8E38, 0xD8C08A, 0x6B4A2E, 0x2F6B35, 0x4C9447, 118};
}

SkyColors DuskSky() {
    return {0x241E4E, 0xF0A060, 0xFFE0A0, 0xF6C080, 0xF3B8A8, 0x9C6C88, 0x5A4A6E, 0x4A5A48,
            0xB0785A, 0x4E6A3A, 0x3A5230, 0xB08A6A, 0x3E2A22, 0x22402A, 0x3E5E34, 262};
}

IndexedCanvas DrawSky(const SkyColors& colors) {
    IndexedCanvas c(kWidth, kHeight);
    Random random(7);

    // Sky: flat bands from the zenith colour down to the horizon colour.
    const int horizon = 320;
    for (int y = 0; y < kHeight; ++y) {
        const int band = std::min(kSkyBands - 1, y * kSkyBands / horizon);
        c.FillRect(0, y, kWidth, 1,
                   c.Color(Mix(colors.zenith, colors.horizon, band / (kSkyBands - 1.0))));
    }
    // The sun goes down behind the mountains, which are drawn after it.
    c.FillEllipse(470, colors.sunY, 54, 54, c.Color(colors.sunHalo));
    c.FillEllipse(470, colors.sunY, 38, 38, c.Color(colors.sun));
    DrawClouds(c, colors, random);

    c.FillWhere([](int x, int y) { return y >= MountainTop(x); }, c.Color(colors.mountains));
    const uint8_t rim = c.Color(colors.hillsRim), far = c.Color(colors.hillsFar);
    c.FillWhere([](int x, int y) { return y >= HillTop(x); }, rim);
    c.FillWhere([](int x, int y) { return y >= HillTop(x) + 5; }, far);
    c.FillWhere([](int x, int y) { return y >= FieldTop(x); }, c.Color(colors.field));

    // A path that narrows towards the hills.
    c.FillPolygon({{250, 480}, {400, 480}, {338, 440}, {318, 414}, {306, 414}, {300, 440}},
                  c.Color(colors.path));

    // Grass tufts and a few flowers in the field.
    const uint8_t dark = c.Color(colors.fieldDark);
    for (int i = 0; i < 90; ++i) {
        const int x = random.Between(0, kWidth - 1),
                  y = random.Between(static_cast<int>(FieldTop(x)) + 6, kHeight);
        if (x > 240 && x < 410 && y > 430) continue;  // not on the path
        c.FillRect(x, y - 5, 1, 5, dark);
        c.FillRect(x + 2, y - 7, 1, 7, dark);
        c.FillRect(x + 4, y - 4, 1, 4, dark);
    }
    const uint32_t flowers[] = {0xFFFFFF, 0xF8E060, 0xF0A0C0};
    for (int i = 0; i < 30; ++i) {
        const int x = random.Between(420, kWidth - 4), y = random.Between(430, kHeight - 4);
        c.FillRect(x, y, 3, 3, c.Color(flowers[i % 3]));
    }
    DrawTree(c, colors, 96, 436);
    return c;
}

}  // namespace demo_art
