#pragma once
// Pictures and files for the mask maker's tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/bmp_writer.h"
#include "platform/picture_decoder.h"

namespace kobri::stencil::testing {

// A folder of its own below the system's temporary folder, removed at the
// end of the test.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stencil-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// A picture whose pixels (0x00RRGGBB) come from a function of x and y.
inline Picture MakePicture(int width, int height, const std::function<uint32_t(int, int)>& rgb) {
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | rgb(x, y);
    return p;
}

inline uint32_t At(const Picture& p, int x, int y) {
    return p.pixels[static_cast<size_t>(y) * p.width + x] & 0xFFFFFF;
}

inline void WriteBmp(const std::string& path, const Picture& p) {
    const std::vector<uint8_t> bytes = EncodeBmp24(p.width, p.height, p.pixels);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 100 x 80 picture on a white background: a red square, a black bar, a
// near-white (not white) dot and a blue frame line, so that every kind of
// pixel the builder decides on is there.
inline uint32_t WhiteBackgroundPicture(int x, int y) {
    if ((x == 0 || x == 99) && y < 40) return 0x0000FF;
    if (x >= 20 && x < 40 && y >= 10 && y < 30) return 0xFF0000;
    if (y == 50 && x >= 10 && x < 90) return 0x000000;
    if (x == 60 && y == 70) return 0xFEFFFF;
    return 0xFFFFFF;
}

}  // namespace kobri::stencil::testing
