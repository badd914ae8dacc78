// An indoor background: a papered wall with a window, a bookshelf, a desk
// with a lamp, a framed picture, a plank floor and a rug.
#include <algorithm>

#include "scenes.h"

namespace demo_art {

namespace {

// Both layers below are sized to this canvas; kFloorTop is the first floor row, so the wall covers
// rows 0 to 359 and the planks rows 360 to 479.
constexpr int kWidth = 640, kHeight = 480;
constexpr int kFloorTop = 360;

// Drawn first because every later layer paints over it. The stripes are 10 pixels wide every 36,
// starting at x = 10, so the last one starts at 622. The 14-row dark band ends exactly at
// kFloorTop and forms the skirting board.
void DrawWallAndFloor(IndexedCanvas& c) {
    const uint8_t wall = c.Color(0xE9DAB9), stripe = c.Color(0xDFCCA6);
    c.FillRect(0, 0, kWidth, kFloorTop, wall);
    for (int x = 10; x < kWidth; x += 36) c.FillRect(x, 0, 10, kFloorTop, stripe);
    c.FillRect(0, 0, kWidth, 16, c.Color(0xC9B48C));
    c.FillRect(0, 16, kWidth, 3, c.Color(0xA8916A));
    c.FillRect(0, kFloorTop - 14, kWidth, 14, c.Color(0x7A5032));

    // Planks: rows 20 pixels high, joints staggered from row to row.
    const uint8_t plank = c.Color(0xA8733E), plankLight = c.Color(0xB5814A),
                  seam = c.Color(0x6E4826);
    // (480 - 360) / 20 gives six plank rows. Each joint offset is (row * 97) % 160, which gives 0,
    // 97, 34, 131, 68 and 5, so no two rows line their joints up.
    for (int y = kFloorTop, row = 0; y < kHeight; y += 20, ++row) {
        c.FillRect(0, y, kWidth, 20, row % 2 == 0 ? plank : plankLight);
        c.FillRect(0, y, kWidth, 2, seam);
        for (int x = (row * 97) % 160; x < kWidth; x += 160) c.FillRect(x, y, 2, 20, seam);
    }
}

// The frame is a 10-pixel border around the glass. The glass bands use (y / 12) / 14.0, and
// integer division gives 0 to 14 for y below 180, so there are fifteen 12-row bands running from t
// = 0 to t = 1.
void DrawWindow(IndexedCanvas& c) {
    const int left = 380, top = 64, width = 200, height = 180;
    const uint8_t frame = c.Color(0xF4F2EC);
    c.FillRect(left - 10, top - 10, width + 20, height + 20, frame);
    // The glass shows a banded sky and a far hill.
    for (int y = 0; y < height; ++y)
        c.FillRect(left, top + y, width, 1, c.Color(Mix(0x4C86C8, 0xCFE8F6, (y / 12) / 14.0)));
    // The hills are centred below the glass (the first at y = 284 with ry 70, so its top is at
    // 214). The clip lets only their tops show inside the glass, and it must be reset before the
    // frame bars are drawn across it.
    c.SetClip(left, top, width, height);
    c.FillEllipse(left + 60, top + height + 40, 130, 70, c.Color(0x7FB06A));
    c.FillEllipse(left + 170, top + height + 50, 90, 60, c.Color(0x6A9E5A));
    c.ResetClip();
    c.FillRect(left + width / 2 - 4, top, 8, height, frame);
    c.FillRect(left, top + height / 2 - 4, width, 8, frame);
    c.FillRect(left - 16, top + height + 10, width + 32, 10, c.Color(0xD8D2C4));  // sill

    // Curtains hanging from a rod, with folds.
    c.FillRect(left - 40, top - 26, width + 80, 6, c.Color(0x6B4A2E));
    // The curtains come after the frame so they overlap it. Each curtain is a trapezoid that
    // flares outward towards its hem.
    const uint8_t curtain = c.Color(0xB0445A), fold = c.Color(0x8E3346);
    c.FillPolygon({{left - 40, top - 20},
                   {left + 30, top - 20},
                   {left + 4, top + height + 30},
                   {left - 46, top + height + 30}},
                  curtain);
    c.FillPolygon({{left + width - 30, top - 20},
                   {left + width + 40, top - 20},
                   {left + width + 46, top + height + 30},
                   {left + width - 4, top + height + 30}},
                  curtain);
    // There are three fold stripes 16 pixels apart on each curtain: at x = 354, 370 and 386 on the
    // left, and at 584, 600 and 616 on the right.
    for (int k = 0; k < 3; ++k) {
        c.FillRect(left - 26 + 16 * k, top - 20, 3, height + 50, fold);
        c.FillRect(left + width + 4 + 16 * k, top - 20, 3, height + 50, fold);
    }
}

// Here height = 360 - 4 - 96 = 260 and shelfHeight = (260 - 10) / 4 = 62. Each shelf interior
// starts at y = 104 + 62 * s, and books stand on row y + 54.
void DrawBookshelf(IndexedCanvas& c) {
    const int left = 36, top = 96, width = 168, height = kFloorTop - 4 - top;
    const uint8_t wood = c.Color(0x6B4426), inside = c.Color(0x4A2E18);
    c.FillRect(left, top, width, height, wood);
    const uint32_t bookColors[] = {0xB8453A, 0x3E6EA8, 0xD8B04A, 0x4E8A56,
                                   0x7A4E9A, 0xE0DCCF, 0x2F4A6E, 0xC87838};
    // The fixed seed gives the same books every run. Each book consumes a fixed sequence of draws,
    // so adding or reordering a draw reshuffles every later book.
    Random random(11);
    const int shelves = 4, shelfHeight = (height - 10) / shelves;
    for (int s = 0; s < shelves; ++s) {
        const int y = top + 8 + s * shelfHeight;
        c.FillRect(left + 8, y, width - 16, shelfHeight - 8, inside);
        int x = left + 10;
        while (true) {
            const int w = random.Between(8, 15),
                      h = random.Between(shelfHeight - 30, shelfHeight - 12);
            // A book's width and height are drawn before this test, so the book that does not fit
            // still uses up its draws. The third shelf (s == 2) stops 40 pixels early, at x = 154,
            // to leave room for the pot.
            if (x + w > left + width - 10 - (s == 2 ? 40 : 0)) break;
            const uint8_t book = c.Color(bookColors[random.Between(0, 7)]);
            c.FillRect(x, y + shelfHeight - 8 - h, w, h, book);
            c.FillRect(x + 2, y + shelfHeight - 8 - h + 6, w - 4, 2, c.Color(0xF0E6C8));
            // One gap in six is 3 pixels wide; the rest are 1.
            x += w + (random.Between(0, 5) == 0 ? 3 : 1);
        }
    }
    // A small plant pot on the third shelf.
    const int potX = left + width - 44, potY = top + 8 + 3 * shelfHeight - 8;
    // potY is 282, the floor of the third shelf (228 + 54), and potX is 160, just right of where
    // that shelf's books stop.
    c.FillPolygon(
        {{potX, potY - 22.0}, {potX + 24.0, potY - 22.0}, {potX + 20.0, potY}, {potX + 4.0, potY}},
        c.Color(0xC0663A));
    // The foliage spans rows 234 to 262, so it covers the top two rows of the pot's rim.
    c.FillEllipse(potX + 12, potY - 34, 16, 14, c.Color(0x3F8A45));
}

// The legs start under the 3-row dark edge, at row 283, and are 79 rows tall.
void DrawDesk(IndexedCanvas& c) {
    const int left = 236, top = 268, width = 150;
    const uint8_t wood = c.Color(0x8A5A32), dark = c.Color(0x5E3C20);
    c.FillRect(left, top, width, 12, wood);
    c.FillRect(left, top + 12, width, 3, dark);
    c.FillRect(left + 6, top + 15, 10, kFloorTop - top - 13, wood);
    c.FillRect(left + width - 16, top + 15, 10, kFloorTop - top - 13, wood);
    c.FillRect(left + 16, top + 15, 70, 30, wood);  // drawer
    c.FillRect(left + 46, top + 28, 10, 3, dark);
    // Lamp: base, stem, shade.
    c.FillRect(left + 104, top - 6, 30, 6, c.Color(0x3C3C44));
    // The lamp base sits on the desk top (rows 262 to 267), the stem rises from row 208, and the
    // shade narrows towards its top.
    c.FillRect(left + 117, top - 60, 4, 56, c.Color(0x3C3C44));
    c.FillPolygon({{left + 100.0, top - 58.0},
                   {left + 138.0, top - 58.0},
                   {left + 128.0, top - 90.0},
                   {left + 110.0, top - 90.0}},
                  c.Color(0xF2D27A));
    // A closed book and a cup.
    c.FillRect(left + 20, top - 10, 44, 10, c.Color(0x3E6EA8));
    c.FillRect(left + 22, top - 8, 40, 2, c.Color(0xF0E6C8));
    c.FillRect(left + 74, top - 16, 14, 16, c.Color(0xF4F2EC));
    c.FillRect(left + 88, top - 12, 4, 8, c.Color(0xF4F2EC));
}

// The frame is 96 x 72 with an 84 x 60 picture inside. The hills are centred on the picture's
// bottom edge (y = 162), so the clip shows only their upper halves.
void DrawPicture(IndexedCanvas& c) {
    const int left = 250, top = 96;
    c.FillRect(left, top, 96, 72, c.Color(0x8A6A3A));
    c.FillRect(left + 6, top + 6, 84, 60, c.Color(0xCFE6F2));
    c.SetClip(left + 6, top + 6, 84, 60);
    c.FillEllipse(left + 30, top + 66, 40, 22, c.Color(0x6DA85A));
    c.FillEllipse(left + 72, top + 66, 30, 16, c.Color(0x5A9450));
    c.FillEllipse(left + 68, top + 22, 8, 8, c.Color(0xF8D878));
    c.ResetClip();
}

}  // namespace

// The order is the layering: the desk comes after the window so the lamp covers the curtain, and
// the rug comes last so it lies over the planks and their seams.
IndexedCanvas DrawRoom() {
    IndexedCanvas c(kWidth, kHeight);
    DrawWallAndFloor(c);
    DrawWindow(c);
    DrawBookshelf(c);
    DrawPicture(c);
    DrawDesk(c);
    // The rug, with a border.
    c.FillEllipse(330, 430, 190, 38, c.Color(0xC8A45E));
    c.FillEllipse(330, 430, 178, 31, c.Color(0x8E3A3C));
    c.FillEllipse(330, 430, 120, 18, c.Color(0xA24A46));
    return c;
}

}  // namespace demo_art
