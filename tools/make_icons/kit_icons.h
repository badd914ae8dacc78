#pragma once
// The kit's icons, drawn as SVG on a 128-unit canvas.

#include <string>
#include <vector>

namespace kobri::icons {

struct Icon {
    std::string fileName;  // named after the desktop entry or MIME type it serves
    std::string svg;
};

// The player, the binder, the mask maker and the project file type.
std::vector<Icon> KitIcons();

}  // namespace kobri::icons
