// The demo game's first page in the real game window: a screenshot, kept as
// a test artifact, checked for plausibility.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <filesystem>

#include "platform/qt/qt_services.h"
#include "player/engine/player.h"
#include "player/windows/form2.h"
#include "player/windows/qt_host.h"

namespace kobri {
namespace {

struct StoppedAtPageWait {};

// The Qt host with two changes for the test: typewriter pauses take no real
// time, and the first wait for the reader stops the run.
class FirstPageHost : public QtHost {
  public:
    using QtHost::QtHost;
    void Sleep(int) override {}
    void WaitUntil(WaitReason, const std::function<bool()>& condition) override {
        if (!condition()) throw StoppedAtPageWait{};
    }
    [[noreturn]] void EndProcess(EndReason) override { throw StoppedAtPageWait{}; }
};

bool IsBright(QRgb p) {
    return qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230;
}

TEST(DemoScreenshot, FirstPageShowsBackgroundAndText) {
    const std::string windows =
        (std::filesystem::temp_directory_path() / "kobri-shot-windows").string();
    std::filesystem::create_directories(windows);
    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    Form2 window;
    FirstPageHost host(window, *fonts, *pictures);
    ResourcePaths paths;
    paths.appFolder = KOBRI_SOURCE_DIR "/examples/demo";
    paths.windowsFolder = windows;
    Player player(host, paths);
    player.startup.scriptName = u"top.txt";
    // Keep the (virtual) mouse off the top strip, where it would show the
    // exit bar.
    QCursor::setPos(500, 400);
    window.show();
    EXPECT_THROW(player.RunGameWindow(), StoppedAtPageWait);

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::string artifact = std::string(KOBRI_ARTIFACT_DIR) + "/demo_first_page.png";
    std::filesystem::create_directories(KOBRI_ARTIFACT_DIR);
    EXPECT_TRUE(shot.save(QString::fromStdString(artifact)));
    ASSERT_EQ(shot.size(), QSize(640, 480));

    // Text: white glyph pixels on the first text line, inside the text area
    // (left 30, right 610, top 330), and none of them left of it.
    int textPixels = 0, strayPixels = 0;
    for (int y = 345; y < 372; ++y)
        for (int x = 0; x < 640; ++x)
            if (IsBright(shot.pixel(x, y))) (x >= 30 && x < 610 ? textPixels : strayPixels)++;
    EXPECT_GT(textPixels, 200);
    EXPECT_EQ(strayPixels, 0);
    // The page-wait mark stands at the right end of the area.
    int markPixels = 0;
    for (int y = 360; y < 400; ++y)
        for (int x = 560; x < 610; ++x)
            if (IsBright(shot.pixel(x, y))) ++markPixels;
    EXPECT_GT(markPixels, 20);
    // Background: sky at the top, grass at the bottom, no text anywhere up there.
    const QRgb sky = shot.pixel(320, 10);
    EXPECT_GT(qBlue(sky), qRed(sky) + 40);
    const QRgb grass = shot.pixel(600, 470);
    EXPECT_GT(qGreen(grass), qRed(grass) + 30);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KOBRI デモ — 丘の上の約束"));
}

}  // namespace
}  // namespace kobri
