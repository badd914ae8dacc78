// make_icons: writes the kit's icons (SVG) into a folder, so that every
// icon the packages ship is drawn by the project's own code.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/make_icons/kit_icons.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    for (const auto& icon : kobri::icons::KitIcons()) {
        const std::string path = std::string(argv[1]) + "/" + icon.fileName;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << icon.svg;
        if (!out.flush()) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
