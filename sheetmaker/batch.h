#pragma once
// stencilor --batch PICTURE --color R,G,B: the window's build without the
// window, for authors who make many sprites.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture_decoder.h"
#include "sheetmaker/color_text.h"

namespace kobri::stencil {

struct BatchOptions {
    std::string picture;
    ColorRef color = 0;  // the transparent colour
};

// True when the arguments (after the program name) ask for the batch mode.
bool WantsBatch(const std::vector<std::string>& args);

// Throws std::invalid_argument with a message for the user.
BatchOptions ParseBatchOptions(const std::vector<std::string>& args);

const char* BatchUsage();

// Builds the sheet beside the picture. Prints the file written and its size
// in pixels to out and returns 0, or prints an error to err and returns 1.
int RunBatch(const BatchOptions& options, PictureDecoder& decoder, std::FILE* out, std::FILE* err);

}  // namespace kobri::stencil
