// Whole scripts of arbitrary lines through the execution loop and
// DispatchLine, on the test host with a bounded budget per run.
//
// Input: the first byte picks the inputs queued for the run (four events,
// two bits each: a key, a click, Ignore or Retry for an error dialog); the
// rest is the script, loaded as top.txt.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/script_error.h"
#include "platform/test_host.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"
#include "support/test_player.h"

namespace {

using namespace kobri;
namespace fs = std::filesystem;

// Built once: the folders, and a player with the state the game window's
// load step starts the script from. Building a player (ten screen-sized
// surfaces) for every run would cost far more than the run itself, so each
// run binds its own host to the one player and restores the pristine state,
// which shares its pixels until they are drawn on.
struct Shared {
    testing::TempFolder game;
    testing::TempFolder windows;
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    TestHost setupHost{fonts, pictures};
    std::unique_ptr<Player> player;
    PlayerState pristine;

    Shared() {
        // Files that <File Change to and <Load can find.
        game.Write("b.txt", "<SetFlag:1:2:>\r\n//0001\r\nb text\r\n<Jump to:-1:>\r\n");
        game.Write("sub/c.txt", "<END>\r\n");
        ResourcePaths paths;
        paths.appFolder = game.path();
        paths.windowsFolder = windows.path();
        paths.ownProgramFile = game.path() + "/KOBRI";
        paths.playerImageSize = 100000;
        player = std::make_unique<Player>(setupHost, paths);
        player->startup.scriptName = u"Top.txt";
        pristine = player->Snapshot();
    }
};

Shared& SharedState() {
    static Shared* shared = new Shared();
    return *shared;
}

ScriptedEvent EventFor(int code) {
    ScriptedEvent e;
    switch (code) {
        case 0:
            e.kind = ScriptedEvent::Kind::Key;
            e.virtualKey = 13;
            break;
        case 1:
            e.kind = ScriptedEvent::Kind::Click;
            e.x = 320;
            e.y = 240;
            break;
        case 2:
            e.kind = ScriptedEvent::Kind::Answer;
            e.answer = MessageAnswer::Ignore;
            break;
        default:
            e.kind = ScriptedEvent::Kind::Answer;
            e.answer = MessageAnswer::Retry;
            break;
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Shared& shared = SharedState();
    // Saves of one run must not be loaded by the next.
    for (const auto& entry : fs::directory_iterator(shared.windows.path()))
        fs::remove_all(entry.path());
    shared.game.Write("top.txt", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    TestHost host(fonts, pictures);
    host.maxLines = 2000;
    host.timeoutMs = 10 * 60 * 1000;
    for (int i = 0; i < 4; ++i) host.Queue(EventFor((data[0] >> (2 * i)) & 3));
    // The host first: restoring shows the state on the player's host, and
    // the last run's host is gone.
    Player& player = *shared.player;
    player.BindHost(host);
    player.Restore(shared.pristine);

    // The game window's load step after its first resize: load top.txt, run.
    // Any exception other than the run's end or stop, or a crash, is a
    // finding.
    RunToOutcome([&] {
        try {
            LoadScript(player, player.startup.scriptName, 1);
        } catch (const ScriptError&) {
            return;  // top.txt too long for the table: the start fails
        }
        RunScript(player);
    });
    return 0;
}
