#pragma once
// The demo game's pictures, drawn from code so they can be changed and
// rebuilt without an art program.

#include <cstdint>

#include "indexed_canvas.h"

namespace demo_art {

// Colours of an outdoor scene and the height of its sun; the day and dusk
// pictures differ only here.
struct SkyColors {
    uint32_t zenith, horizon;
    uint32_t sun, sunHalo;
    uint32_t cloudLight, cloudShade;
    uint32_t mountains, hillsFar, hillsRim, field, fieldDark, path;
    uint32_t treeTrunk, treeDark, treeLight;
    double sunY;
};

SkyColors DaySky();
SkyColors DuskSky();

// 640 x 480 backgrounds.
IndexedCanvas DrawSky(const SkyColors& colors);
IndexedCanvas DrawRoom();

// The sprite's size inside its sheet; the sheet is twice as wide.
constexpr int kCharacterWidth = 160;
constexpr int kCharacterHeight = 300;
// A sprite sheet: the character on black at the left, its mask (white
// where transparent, black where opaque) at the right.
IndexedCanvas DrawCharacterSheet();

}  // namespace demo_art
