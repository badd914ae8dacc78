/*
 * Builds a player on the test host for benchmarks, with a fixed font engine and a picture decoder
 * that fails every picture. BenchPlayer's members are built in declaration order, so fonts and
 * pictures exist before host takes them, and windows before run reads its path; the player is made
 * last.
 */
#pragma once
// A fresh player on the test host for benchmarks: no pictures, no files.
#include <memory>
#include <string>

#include "platform/fixed_font_engine.h"
#include "platform/run_folder.h"
#include "platform/test_host.h"
#include "player/engine/player.h"
#include "tools/headless/headless_game.h"

namespace kobri::bench {

class NoPictures : public PictureDecoder {
  public:
    // Every call fails: it sets the error to "none" and returns no picture, whatever the bytes.
    std::optional<Picture> Decode(std::span<const uint8_t>, std::string& error) override {
        error = "none";
        return std::nullopt;
    }
};

struct BenchPlayer {
    FixedFontEngine fonts;
    NoPictures pictures;
    TestHost host{fonts, pictures};
    HeadlessWindowsFolder windows;
    RunFolder run{windows.path()};
    std::unique_ptr<Player> player;
    explicit BenchPlayer(bool paintGlyphs = false) {
        ResourcePaths paths;
        paths.appFolder = "/nonexistent";
        paths.windowsFolder = windows.path();
        paths.tempFolder = run.path();
        // The player gets the host by reference, so it must not outlive this BenchPlayer's host.
        player = std::make_unique<Player>(host, paths);
        fonts.paint = paintGlyphs;
    }
};

}  // namespace kobri::bench
