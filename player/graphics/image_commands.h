#pragma once
// Backgrounds: loading, drawing rectangles of them into the composed frame,
// and bringing the composed frame onto the screen (through present.h).

#include <string>

#include "player/graphics/present.h"
#include "player/graphics/sprite_commands.h"

namespace kobri {

class Player;

// ImageBuffer back to its loaded picture, TextBuffer cleared (black, text
// position (0, 0)); Fore untouched. What <ClearBuffer> and LoadScript do.
void ClearBuffers(Player& player);

// Loads the picture resource name into ImageBuffer and SavedImage, which take
// its size. The screen does not change. On failure (ScriptError) both keep
// their earlier picture.
void LoadBackground(Player& player, const std::u16string& name);

// Stores the six numbers in ImageDrawRecord and copies the rectangle
// (x1, y1)-(x2, y2) of ImageBuffer to (dx, dy) of TextBuffer.
void DrawImageRect(Player& player, double x1, double y1, double x2, double y2, double dx,
                   double dy);

// <Image Update:kind:>: kind 0, or any kind while SkipMode is 1, shows the
// composed frame at once; other kinds go to RunTransition.
void ImageUpdate(Player& player, double kind);

// The common end of <Image Show and <DownToneD: the whole loaded background
// at (0, 0) over the client area, shown with transition kind; the next text
// starts at the top-left corner of the text area.
void ShowBackgroundFullScreen(Player& player, double kind);

// <Image Show:name:kind:>.
void ImageShow(Player& player, const std::u16string& name, double kind);

}  // namespace kobri
