// Draws the demo game's pictures and writes them into a folder:
//   bg_sky.bmp   640 x 480, 8-bit RLE8 bitmap (daytime field)
//   bg_room.bmp  640 x 480, 8-bit RLE8 bitmap (a room)
//   bg_dusk.png  640 x 480, PNG (the field at dusk)
//   chara.bmp    320 x 300, 24-bit sprite sheet (sprite 160 x 300)
// The backgrounds are RLE8 because flat colours compress to a few kB that
// way, where a 24-bit bitmap of 640 x 480 takes 900 kB. Every bitmap is read
// back through the player's own decoder before the program succeeds.
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/bmp_decoder.h"
#include "platform/bmp_writer.h"
#include "scenes.h"

namespace {

using demo_art::IndexedCanvas;

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The file decodes to exactly the canvas.
bool ReadsBack(const std::vector<uint8_t>& bytes, const IndexedCanvas& canvas) {
    std::string error;
    const std::optional<kobri::Picture> p = kobri::DecodeBmp(bytes, error);
    if (!p || p->width != canvas.width() || p->height != canvas.height()) return false;
    const std::vector<uint32_t> rgb = canvas.Rgb();
    for (size_t i = 0; i < rgb.size(); ++i)
        if (p->pixels[i] != (0xFF000000u | rgb[i])) return false;
    return true;
}

bool WriteBmp(const std::string& folder, const char* name, const IndexedCanvas& canvas, bool rle) {
    const std::vector<uint8_t> bytes =
        rle ? kobri::EncodeBmpRle8(canvas.width(), canvas.height(), canvas.indices(),
                                   canvas.palette())
            : kobri::EncodeBmp24(canvas.width(), canvas.height(), canvas.Rgb());
    if (!ReadsBack(bytes, canvas)) {
        std::fprintf(stderr, "make_demo_art: %s does not read back as drawn\n", name);
        return false;
    }
    const std::string path = folder + "/" + name;
    if (!WriteFile(path, bytes)) {
        std::fprintf(stderr, "make_demo_art: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%-12s %4d x %3d  %zu bytes\n", name, canvas.width(), canvas.height(),
                bytes.size());
    return true;
}

bool WritePng(const std::string& folder, const char* name, const IndexedCanvas& canvas) {
    // Eight bits per pixel with the canvas's own palette: small, and exact.
    QImage indexed(canvas.width(), canvas.height(), QImage::Format_Indexed8);
    QList<QRgb> table;
    for (uint32_t rgb : canvas.palette()) table.push_back(0xFF000000u | rgb);
    indexed.setColorTable(table);
    for (int y = 0; y < canvas.height(); ++y)
        std::copy_n(canvas.indices().data() + static_cast<size_t>(y) * canvas.width(),
                    canvas.width(), indexed.scanLine(y));
    const std::string path = folder + "/" + name;
    if (!indexed.save(QString::fromStdString(path), "PNG", 0)) {
        std::fprintf(stderr, "make_demo_art: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf(
        "%-12s %4d x %3d  %lld bytes\n", name, canvas.width(), canvas.height(),
        static_cast<long long>(std::ifstream(path, std::ios::binary | std::ios::ate).tellg()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_art OUTPUT_FOLDER   (for example examples/demo)\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = WriteBmp(folder, "bg_sky.bmp", demo_art::DrawSky(demo_art::DaySky()), true);
    ok = WriteBmp(folder, "bg_room.bmp", demo_art::DrawRoom(), true) && ok;
    ok = WritePng(folder, "bg_dusk.png", demo_art::DrawSky(demo_art::DuskSky())) && ok;
    ok = WriteBmp(folder, "chara.bmp", demo_art::DrawCharacterSheet(), false) && ok;
    return ok ? 0 : 1;
}
