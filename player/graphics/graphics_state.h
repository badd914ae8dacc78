#pragma once
#include <array>
#include <optional>
#include <string>

#include "player/graphics/random_sequence.h"
#include "player/graphics/surface.h"

namespace kobri {

// The six numbers of the last background rectangle, as the script gave them.
struct ImageDrawRecord {
    double SourceLeft = 0, SourceTop = 0, SourceRight = 0, SourceBottom = 0;
    double DestLeft = 0, DestTop = 0;
};

// The four numbers of the last sprite drawn.
struct SpliteDrawRecord {
    double DestLeft = 0, DestTop = 0, Width = 0, Height = 0;
};

// The ten surfaces of the game window, the logical screen size, and what
// the window shows around them.
struct GraphicsState {
    Surface Fore;
    Surface TextBuffer;
    Surface ImageBuffer;
    Surface SavedImage;
    Surface SpliteBuffer;
    std::array<Surface, 3> LastDispImage;
    Surface Buffer;
    Surface DownTone;

    // Where Fore was drawn on since the last composed frame (marks, menus,
    // effects, pause views): there Fore may differ from TextBuffer, so the
    // next composed frame copies that part too.
    PixelRegion foreDrawnOn;

    ImageDrawRecord imageDrawRecord;
    SpliteDrawRecord spliteDrawRecord;

    double ScreenWidth = 0;
    double ScreenHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    // The caption a script set; none while the window keeps its own.
    std::optional<std::u16string> caption;

    // -1 while the game screen fills the display, 0 in the window; the
    // client size to go back to, saved when full screen went on (the host
    // keeps the window's place).
    int16_t FullScreenMode = 0;
    int32_t SavedClientWidth = 0;
    int32_t SavedClientHeight = 0;

    // The ragged transitions' random sequence, never reseeded.
    RandomSequence random;
};

}  // namespace kobri
