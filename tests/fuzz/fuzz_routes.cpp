// Whole scripts through the route explorer: every route of an arbitrary
// script played, with small limits. Nothing may escape it, and every route
// must end in one of the known ways without the player itself failing.
//
// Input: the same as fuzz_dispatch_line's, so that its corpus serves here:
// the first byte picks the texts typed at text entries (its low bit: none,
// or two texts), the rest is the script, loaded as top.txt.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fixed_font_engine.h"
#include "support/test_player.h"
#include "tools/headless/headless_game.h"
#include "tools/routes/route_explorer.h"

namespace {

using namespace kobri;

// Built once: the game folder with the files <File Change to and <Load can
// find, and a player that every exploration starts from and returns to.
struct Shared {
    testing::TempFolder game;
    testing::TempFolder windows;
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    std::unique_ptr<HeadlessGame> headless;

    Shared() {
        game.Write("b.txt", "<Select:2:x:10001:y:-1:::::::>\r\n//0001\r\nb text\r\n<END>\r\n");
        game.Write("sub/c.txt", "<END>\r\n");
        game.Write("top.txt", "<END>\r\n");
        headless = std::make_unique<HeadlessGame>(
            HeadlessGame::Options{game.path(), std::nullopt, windows.path()}, fonts, pictures);
    }
};

Shared& SharedState() {
    static Shared* shared = new Shared();
    return *shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Shared& shared = SharedState();
    shared.game.Write("top.txt", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    routes::ExploreOptions options;
    if (data[0] & 1) options.enterTexts = {u"Taro", u"x:y^%StrFlag01%"};
    options.maxRoutes = 16;
    options.maxLines = 2000;
    options.maxGameTimeMs = 10 * 60 * 1000;
    options.maxChoices = 16;
    options.maxRealMsPerStretch = 20'000;
    const routes::RouteMap map =
        routes::ExploreRoutes(shared.headless->player(), GameSource::Open(shared.game.path()),
                              shared.fonts, shared.pictures, options);

    if (map.routes.empty() && map.merges.empty()) {
        std::fprintf(stderr, "no route at all\n");
        std::abort();
    }
    for (const routes::Route& r : map.routes) {
        const routes::EndingNode& e = map.EndingOf(r);
        if (e.message.rfind("the player failed", 0) == 0) {
            std::fprintf(stderr, "%s\n", e.message.c_str());
            std::abort();
        }
    }
    return 0;
}
