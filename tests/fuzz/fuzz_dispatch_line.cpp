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

// The player keeps a reference to its host for life, while every run needs
// a fresh test host (its clock, input queue and message record); this host
// passes each call on to the run's test host.
class RunHost : public Host {
  public:
    TestHost* current = nullptr;

    uint32_t TickCount() override { return current->TickCount(); }
    void Sleep(int milliseconds) override { current->Sleep(milliseconds); }
    void YieldOnce() override { current->YieldOnce(); }
    void WaitUntil(WaitReason reason, const std::function<bool()>& condition) override {
        current->WaitUntil(reason, condition);
    }
    void SetTimer(int timerId, int intervalMs) override { current->SetTimer(timerId, intervalMs); }
    void KillTimer(int timerId) override { current->KillTimer(timerId); }
    void WakeUp() override { current->WakeUp(); }
    void Present(PixelView fore) override { current->Present(fore); }
    void RequestRepaint(PixelView fore) override { current->RequestRepaint(fore); }
    void ResizeClientArea(int width, int height) override {
        current->ResizeClientArea(width, height);
    }
    bool SetFullScreen(bool on) override { return current->SetFullScreen(on); }
    WindowMetrics Metrics() override { return current->Metrics(); }
    void SetCaption(const std::u16string& caption) override { current->SetCaption(caption); }
    void SetExitBarVisible(bool visible) override { current->SetExitBarVisible(visible); }
    MessageAnswer ShowMessage(const MessageRequest& request) override {
        return current->ShowMessage(request);
    }
    std::optional<int> ShowListDialog(const ListDialogRequest& request) override {
        return current->ShowListDialog(request);
    }
    std::optional<std::u16string> ShowTextEntry(const TextEntryRequest& request) override {
        return current->ShowTextEntry(request);
    }
    std::string SendMediaCommand(std::string_view command) override {
        return current->SendMediaCommand(command);
    }
    void PlaySound(std::string_view path, unsigned flags) override {
        current->PlaySound(path, flags);
    }
    FontEngine& Fonts() override { return current->Fonts(); }
    PictureDecoder& Pictures() override { return current->Pictures(); }
    void OnLineExecuted(int index, const std::u16string& line) override {
        current->OnLineExecuted(index, line);
    }
    [[noreturn]] void EndProcess(EndReason reason) override { current->EndProcess(reason); }
};

// Built once: the folders, a player as the game window's load step leaves
// it before the script runs, and the player the runs use. Building a player
// (ten screen-sized surfaces) for every run would cost far more than the
// run itself, so each run starts by putting the used player back into the
// pristine state instead.
struct Shared {
    testing::TempFolder game;
    testing::TempFolder windows;
    RunHost host;
    std::unique_ptr<Player> pristine;
    std::unique_ptr<Player> player;

    Shared() {
        // Files that <File Change to and <Load can find.
        game.Write("b.txt", "<SetFlag:1:2:>\r\n//0001\r\nb text\r\n<Jump to:-1:>\r\n");
        game.Write("sub/c.txt", "<END>\r\n");
        ResourcePaths paths;
        paths.appFolder = game.path();
        paths.windowsFolder = windows.path();
        paths.ownProgramFile = game.path() + "/KOBRI";
        paths.playerImageSize = 100000;
        pristine = std::make_unique<Player>(host, paths);
        pristine->startup.scriptName = u"Top.txt";
        player = std::make_unique<Player>(*pristine);
    }
};

Shared& SharedState() {
    static Shared* shared = new Shared();
    return *shared;
}

// Everything but the pixels, which only ever reach the screen; a surface of
// another size is copied whole.
void ResetSurface(Surface& used, const Surface& pristine) {
    if (used.width() != pristine.width() || used.height() != pristine.height()) {
        used = pristine;
        return;
    }
    used.setFillPixel(pristine.fillPixel());
    used.textX = pristine.textX;
    used.textY = pristine.textY;
    used.font = pristine.font;
    used.textColorRef = pristine.textColorRef;
    used.loadedPicture = pristine.loadedPicture;
}

// A state struct added to Player belongs here too, or runs start to depend
// on the runs before them.
void ResetPlayer(Player& used, const Player& pristine) {
    used.paths = pristine.paths;
    used.script = pristine.script;
    used.startup = pristine.startup;
    used.flags = pristine.flags;
    used.text = pristine.text;
    used.page = pristine.page;
    used.input = pristine.input;
    used.choice = pristine.choice;
    used.resources = pristine.resources;
    GraphicsState& g = used.graphics;
    const GraphicsState& o = pristine.graphics;
    for (auto [u, p] : {std::pair{&g.Fore, &o.Fore},
                        {&g.TextBuffer, &o.TextBuffer},
                        {&g.ImageBuffer, &o.ImageBuffer},
                        {&g.SavedImage, &o.SavedImage},
                        {&g.SpliteBuffer, &o.SpliteBuffer},
                        {&g.LastDispImage[0], &o.LastDispImage[0]},
                        {&g.LastDispImage[1], &o.LastDispImage[1]},
                        {&g.LastDispImage[2], &o.LastDispImage[2]},
                        {&g.Buffer, &o.Buffer},
                        {&g.DownTone, &o.DownTone}})
        ResetSurface(*u, *p);
    g.imageDrawRecord = o.imageDrawRecord;
    g.spliteDrawRecord = o.spliteDrawRecord;
    g.ScreenWidth = o.ScreenWidth;
    g.ScreenHeight = o.ScreenHeight;
    g.clientWidth = o.clientWidth;
    g.clientHeight = o.clientHeight;
    g.random = o.random;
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
    testing::SimpleBitmapDecoder pictures;
    TestHost host(fonts, pictures);
    host.maxLines = 2000;
    host.timeoutMs = 10 * 60 * 1000;
    for (int i = 0; i < 4; ++i) host.Queue(EventFor((data[0] >> (2 * i)) & 3));
    shared.host.current = &host;
    Player& player = *shared.player;
    ResetPlayer(player, *shared.pristine);
    host.SetInputSink(&player);

    // The game window's load step after its first resize: load top.txt, run.
    // Any exception other than these, or a crash, is a finding.
    try {
        LoadScript(player, player.startup.scriptName, 1);
        RunScript(player);
    } catch (const ScriptError&) {
        // top.txt too long for the table: the start fails.
    } catch (const ProgramEnded&) {
    } catch (const RunStopped&) {
    }
    shared.host.current = nullptr;
    return 0;
}
