// The real stencilor program in batch mode, and one round trip: a sheet it
// made, drawn by the player over a background.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/qt/qt_services.h"
#include "sheet_fixture.h"

namespace kobri::stencil {
namespace {

namespace fs = std::filesystem;
using testing::At;
using testing::MakePicture;
using testing::TempFolder;

struct Result {
    int exitCode;
    std::string out, err;
};

// Runs a program in the folder cwd; its output goes to files in outputs.
Result RunProgram(const std::string& program, const std::string& cwd, const std::string& arguments,
                  const std::string& outputs) {
    const std::string cmd = "cd '" + cwd + "' && KOBRI_WINDOWS_DIR='" + outputs + "/win' '" +
                            program + "' " + arguments + " >'" + outputs + "/out.txt' 2>'" +
                            outputs + "/err.txt'";
    const int status = std::system(cmd.c_str());
    Result r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = testing::ReadFile(outputs + "/out.txt");
    r.err = testing::ReadFile(outputs + "/err.txt");
    return r;
}

Picture Decode(const std::string& path) {
    const std::string bytes = testing::ReadFile(path);
    std::string error;
    auto p = CreateQtPictureDecoder()->Decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
    EXPECT_TRUE(p) << path << ": " << error;
    return p ? *p : Picture{};
}

class StencilorProgram : public ::testing::Test {
  protected:
    TempFolder root;
    std::string game;
    void SetUp() override {
        game = root / "game";
        fs::create_directory(game);
    }
    Result Stencilor(const std::string& arguments) {
        return RunProgram(KOBRI_STENCILOR, game, arguments, root.path());
    }
};

TEST_F(StencilorProgram, BatchPrintsTheSheetItWroteAndItsSize) {
    testing::WriteBmp(game + "/pic.bmp", MakePicture(100, 80, testing::WhiteBackgroundPicture));
    const Result r = Stencilor("--batch pic.bmp --color 255,255,255");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Not the window's message, which names "Mask.bmp" and the picture's
    // size plus one: the file written, by its full path, and its size.
    EXPECT_EQ(r.out, "wrote " + game + "/pic.bmpmask.bmp: 204 x 80 pixels\n");
    EXPECT_EQ(r.err, "");
    const Picture sheet = Decode(game + "/pic.bmpmask.bmp");
    EXPECT_EQ(sheet.width, 204);
    EXPECT_EQ(sheet.height, 80);
    // The window's example, spot checked here (the builder's test compares
    // every pixel): red stays, white turns black, the mask is white there.
    EXPECT_EQ(At(sheet, 25, 15), 0xFF0000u);
    EXPECT_EQ(At(sheet, 5, 5), 0u);
    EXPECT_EQ(At(sheet, 102 + 5, 5), 0xFFFFFFu);
    EXPECT_EQ(At(sheet, 102 + 25, 15), 0u);
}

TEST_F(StencilorProgram, BatchErrorsExitWithOneAndWriteNothing) {
    testing::WriteBmp(game + "/pic.bmp", MakePicture(4, 4, [](int, int) { return 0u; }));
    std::ofstream(game + "/notes.txt") << "not a picture";
    struct Case {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--batch missing.bmp --color 0,0,0", "missing.bmp: no such file"},
        {"--batch notes.txt --color 0,0,0", "notes.txt: not a picture"},
        {"--batch . --color 0,0,0", "not a file"},
        {"--batch pic.bmp --color 1,2", "--color wants red,green,blue"},
        {"--batch pic.bmp --color 256,0,0", "--color wants red,green,blue"},
        {"--batch pic.bmp --color 1,2,3,4", "--color wants red,green,blue"},
        {"--batch pic.bmp", "--color R,G,B is missing"},
        {"--batch pic.bmp --color 1,2,3 --size 4", "unknown argument"},
        {"--batch", "--batch needs a value"},
    };
    for (const auto& c : cases) {
        const Result r = Stencilor(c.arguments);
        EXPECT_EQ(r.exitCode, 1) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(r.err.rfind("stencilor: ", 0), 0u) << c.arguments << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.arguments << ": " << r.err;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(game), fs::directory_iterator()), 2);
}

TEST_F(StencilorProgram, PlayerDrawsTheSheetThePictureExactlyWhereTheMaskIsBlack) {
    // A 30 x 20 PNG sprite on a sky-blue key colour: a disc of changing
    // colours, and a pure black pixel, which must stay opaque.
    constexpr uint32_t kKey = 0x0080FF;  // red 0, green 128, blue 255
    const auto sprite = [](int x, int y) -> uint32_t {
        if (x == 3 && y == 3) return 0x000000;
        const int dx = x - 15, dy = y - 10;
        if (dx * dx + dy * dy <= 64)
            return static_cast<uint32_t>(0x200000 * (x % 8) + 0x40 * y + 7);
        return kKey;
    };
    QImage png(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) png.setPixel(x, y, 0xFF000000u | sprite(x, y));
    ASSERT_TRUE(png.save(QString::fromStdString(game + "/sprite.png"), "PNG"));
    const auto background = [](int x, int y) -> uint32_t {
        return static_cast<uint32_t>((x % 256) << 16 | (y % 256) << 8 | 0x5A);
    };
    testing::WriteBmp(game + "/bg.bmp", MakePicture(640, 480, background));

    const Result made = Stencilor("--batch sprite.png --color 0,128,255");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    std::ofstream(game + "/top.txt") << "<Image Load:bg.bmp:>\r\n"
                                        "<Image Draw:0:0:640:480:0:0:>\r\n"
                                        "<Splite Load:sprite.pngmask.bmp:>\r\n"
                                        "<Splite Draw:100:50:32:20:>\r\n"
                                        "<Image Update:0:>\r\n"
                                        "<END>\r\n";
    const Result played =
        RunProgram(KOBRI_PLAYTEST, root.path(),
                   "--snap-dir '" + root / "snaps" + "' '" + game + "'", root.path());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    ASSERT_EQ(played.out, "end\n");

    const Picture screen = Decode(root / "snaps/final.png");
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int sx = x - 100, sy = y - 50;
            uint32_t expected = background(x, y);
            if (sx >= 0 && sx < 30 && sy >= 0 && sy < 20 && sprite(sx, sy) != kKey)
                expected = sprite(sx, sy);
            // The sheet is drawn two columns wider than the picture; those
            // columns were read from outside it, as white, and are opaque
            // because the key colour is not white.
            if ((sx == 30 || sx == 31) && sy >= 0 && sy < 20) expected = 0xFFFFFF;
            ASSERT_EQ(At(screen, x, y), expected) << "first difference at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace kobri::stencil
