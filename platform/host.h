#pragma once
// The one narrow interface between the engine and the outside world.
//
// The engine never reads a clock, sleeps, shows a window or plays a sound by
// itself: it asks its Host, one object passed in from outside. The Host is
// described by its roles below (event loop, screen, dialogs, audio, fonts
// and pictures, the run itself); each role is an interface of its own, so a
// part of the platform that needs only one of them (the audio back end
// wakes the event loop) takes only that one. The Qt host runs real windows;
// the test host has a virtual clock and scripted input, so that every
// engine test is deterministic and never sleeps for real.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixel_region.h"
#include "platform/pixel_view.h"

namespace kobri {

class FontEngine;
class PictureDecoder;

// What the engine waits for when it hands control to the event loop until
// a condition holds. Hosts report it (the test host names the wait a run
// stopped at); it never changes how the wait behaves.
enum class WaitReason {
    PageWait,    // the page mark, or the page-full mark of a long text
    KeyWait,     // <Wait Keys>, <Wait KeyIn>
    MouseWait,   // <Wait Mouse>
    Menu,        // an on-screen choice menu is open
    Pause,       // the reader paused the game
    Dialog,      // the list dialog or the text-entry dialog
    MessageBox,  // a message box waits for its answer
    Effect,      // a display effect runs to its end
};
// "page-wait", "key-wait", "mouse-wait", "menu", "pause", "dialog",
// "message-box", "effect".
const char* WaitName(WaitReason reason);

// Window events as the engine sees them. The host turns its own events into
// calls on this sink through the one input-translation layer
// (platform/window_input.h); mouse buttons use the 1 (left), 2 (right),
// 4 (middle) numbering, keys use Windows virtual-key codes, positions are
// game coordinates. The handlers run inside the host's yields and never
// throw: an error they meet is handled inside them, as the engine handles
// any script error.
class InputSink {
  public:
    virtual ~InputSink() = default;
    enum Shift : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
    virtual void OnKeyDown(int virtualKey, int shiftState) noexcept = 0;
    virtual void OnKeyUp(int virtualKey, int shiftState) noexcept = 0;
    virtual void OnMouseDown(int button, double x, double y) noexcept = 0;
    virtual void OnMouseMove(double x, double y) noexcept = 0;
    virtual void OnDoubleClick(double x, double y) noexcept = 0;
    // The mouse touched the top strip (Image2): show the exit bar.
    virtual void OnExitStripHover() noexcept = 0;
    // Title-bar close, Alt+F4, or a click on the exit bar. Returns whether the
    // window may close.
    virtual bool OnCloseRequest() noexcept = 0;
    // A timer started with EventLoop::SetTimer is due.
    virtual void OnTimer(int timerId) noexcept = 0;
};

// Thrown by a host that cannot end the process for real (the test host)
// when the run must stop: the player ended, or the scripted input cannot
// go on. It unwinds the engine to whoever started the run. Input handlers,
// which must not throw, drop it; the host keeps it and raises it again as
// soon as the handler has returned.
struct RunInterrupted {
    virtual ~RunInterrupted() = default;
};

// The clock and the event loop.
class EventLoop {
  public:
    // Milliseconds since some fixed start, wrapping like a 32-bit tick count.
    virtual uint32_t TickCount() = 0;
    // Blocks without handling window events (as <Hold does); timers do not
    // fire during it.
    virtual void Sleep(int milliseconds) = 0;
    // Handles the window events that are pending (due timers among them),
    // then returns.
    virtual void YieldOnce() = 0;
    // Handles window events until the condition holds. Sleeps in the event
    // loop between events; never spins. Every condition is changed by a
    // window event, a timer, or something that calls WakeUp.
    virtual void WaitUntil(WaitReason reason, const std::function<bool()>& condition) = 0;
    // Starts (or restarts) a repeating timer: the input sink's
    // OnTimer(timerId) runs inside yields and waits, at most once per
    // interval, never during Sleep (a late timer fires once, not once for
    // every interval it missed).
    virtual void SetTimer(int timerId, int intervalMs) = 0;
    // A timer whose ticks look after the media devices (they start an
    // ended piece again). Such a tick changes nothing while no device is
    // open, so a host may hold the timer back meanwhile and spare a waiting
    // game its wake-ups; otherwise it is SetTimer.
    virtual void SetMediaTimer(int timerId, int intervalMs) { SetTimer(timerId, intervalMs); }
    virtual void KillTimer(int timerId) = 0;
    // Makes a waiting WaitUntil look at its condition again, for waits that
    // end without a window event (audio that finished). May be called from
    // any thread.
    virtual void WakeUp() = 0;
    // Where the window events go from now on (none: nowhere).
    virtual void SetInputSink(InputSink* sink) = 0;

  protected:
    ~EventLoop() = default;
};

// Sizes of the game window's frame, for placing what is drawn under a
// dialog: the title bar's height and the border's width, in pixels.
struct WindowMetrics {
    int captionHeight = 0;
    int borderSize = 0;
};

// The game window.
//
// The engine draws on its visible surface (Fore) and then tells the screen
// which part changed: a region of a few rectangles, in Fore's pixels (a
// typed character is one glyph-sized rectangle, a page mark a mark-sized
// one, a page turn covers the screen, a transition frame the blocks it
// copied). Outside that region the pixels are
// what the screen was last given, so a host copies and repaints only the
// region; after the pixels moved (a new size, a restored state) the region
// is the whole surface.
class Screen {
  public:
    // Shows the changed region of the visible surface's pixels at once. The
    // host may keep the view to paint from again (an expose) until the
    // engine hands over another one: the engine does so whenever those
    // pixels move.
    virtual void Present(PixelView fore, const PixelRegion& changed) = 0;
    // Hands over the visible surface's pixels with a changed region that
    // need not show at once: the window repaints the regions handed over
    // so far at a later yield, at most once per display refresh, and
    // always before it waits for an event, sleeps or opens a dialog.
    // Drawing that needs no immediate present (a menu drawn on Fore), every
    // present while the reader skips text, and pixels that moved (a new
    // size, a restored state) come this way.
    virtual void RequestRepaint(PixelView fore, const PixelRegion& changed) = 0;
    // Makes the game window's client area w x h pixels (only the window: the
    // engine's SetClientSize also resizes its surfaces).
    virtual void ResizeClientArea(int width, int height) = 0;
    // Switches full screen on or off; false when the display cannot do it,
    // and the window then stays as it was.
    virtual bool SetFullScreen(bool on) = 0;
    virtual WindowMetrics Metrics() = 0;
    virtual void SetCaption(const std::u16string& caption) = 0;
    virtual void SetExitBarVisible(bool visible) = 0;

  protected:
    ~Screen() = default;
};

enum class MessageButtons { Ok, YesNo, AbortRetryIgnore };
enum class MessageIcon { None, Stop };
enum class MessageAnswer { Ok, Yes, No, Abort, Retry, Ignore };

struct MessageRequest {
    std::u16string text;
    std::u16string title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Only meaningful for Yes/No: which answer Enter picks.
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// The list dialog (Form3): the reader confirms one of the entries.
struct ListDialogRequest {
    std::vector<std::u16string> entries;
    // The part of the game screen the dialog covers, already darkened; the
    // dialog draws it behind its controls. Empty: a black background.
    PixelView backdrop;
};

// The text-entry dialog (Form4): the reader types a line and confirms it.
struct TextEntryRequest {
    std::u16string title;
    std::u16string prompt;
    std::u16string defaultText;  // shown selected, so that typing replaces it
    PixelView backdrop;          // as for the list dialog
};

// Modal dialogs. Each call returns when the dialog has closed, with the
// value it closed with; the engine never runs a wait loop for them.
class Dialogs {
  public:
    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
    // The index (from 0) of the entry confirmed; no value when the host
    // cannot show the dialog.
    virtual std::optional<int> ShowListDialog(const ListDialogRequest& request) = 0;
    // The text confirmed (never empty); no value when the host cannot show
    // the dialog.
    virtual std::optional<std::u16string> ShowTextEntry(const TextEntryRequest& request) = 0;

  protected:
    ~Dialogs() = default;
};

// Music and sound effects: the player speaks the media-command language to
// its music device and makes sound-effect calls; the host carries both out.
class Audio {
  public:
    // Carries out one media command ("open PATH alias ID1", "play ID1",
    // "status ID1 mode" ...). Returns the reply text, "" when there is none;
    // never throws, and a failure is silent.
    virtual std::string SendMediaCommand(std::string_view command) = 0;
    // Plays a sound effect: flags 0 returns when it has played, 1 at once,
    // 8 (with 1) repeats it. Failures are silent.
    virtual void PlaySound(std::string_view path, unsigned flags) = 0;

  protected:
    ~Audio() = default;
};

// Glyphs and picture decoding.
class FontsAndPictures {
  public:
    virtual FontEngine& Fonts() = 0;
    virtual PictureDecoder& Pictures() = 0;

  protected:
    ~FontsAndPictures() = default;
};

// Why the player ended; the test host reports it, the Qt host just exits.
enum class EndReason {
    End,     // <END>, or No to the invalid-text-area question
    Closed,  // the window was closed while closing was allowed
    Abort,   // Abort in the error dialog
    Failed,  // the first script could not be loaded
};

// The run itself.
class Lifecycle {
  public:
    // Called once per executed script line (index, text) for traces.
    virtual void OnLineExecuted(int /*index*/, const std::u16string& /*line*/) {}
    // Ends the process after the engine's own clean-up; never returns (the
    // test host throws a RunInterrupted instead).
    [[noreturn]] virtual void EndProcess(EndReason reason) = 0;

  protected:
    ~Lifecycle() = default;
};

class Host : public EventLoop,
             public Screen,
             public Dialogs,
             public Audio,
             public FontsAndPictures,
             public Lifecycle {
  public:
    virtual ~Host() = default;
};

}  // namespace kobri
