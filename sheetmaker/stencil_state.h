#pragma once
// Everything the mask maker knows, in one plain struct that the window and
// the batch mode share with the sheet builder.

#include <cstdint>
#include <string>

#include "platform/picture_decoder.h"
#include "sheetmaker/color_text.h"

namespace kobri::stencil {

// What the canvas Picture2 shows inside its frame: the loaded picture, or
// before any picture an empty area of the blank size in the background
// colour.
struct Canvas {
    static constexpr int kBlankWidth = 317;  // 321 x 241 with the frame
    static constexpr int kBlankHeight = 237;

    Picture picture;                   // 0 x 0 until a picture is loaded; pixels 0xFFRRGGBB
    uint32_t background = 0xFFFFFFFF;  // the window background colour, 0xFFRRGGBB

    bool HasPicture() const { return picture.width > 0 && picture.height > 0; }
    int ClientWidth() const { return HasPicture() ? picture.width : kBlankWidth; }
    int ClientHeight() const { return HasPicture() ? picture.height : kBlankHeight; }
};

// The colour of the canvas point (x, y) of its client area;
// kOutsidePicture for a point outside it.
ColorRef ReadCanvasPixel(const Canvas& canvas, int x, int y);

struct StencilState {
    std::string TransparentColorText;  // ColorToText of the picked colour; empty: none picked
    std::string SourcePath;            // full path of the last dropped picture file; empty: none
    bool MaskBusy = false;             // a sheet is being built
    Canvas canvas;
};

}  // namespace kobri::stencil
