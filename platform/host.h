#pragma once
// The one narrow interface between the engine and the outside world.
//
// The engine never reads a clock, sleeps, shows a window or plays a sound by
// itself: it asks its Host. The Qt host runs real windows; the test host has
// a virtual clock and scripted input, so that every engine test is
// deterministic and never sleeps for real.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pixel_view.h"

namespace kobri {

class FontEngine;
class PictureDecoder;

enum class MessageButtons { Ok, YesNo, AbortRetryIgnore };
enum class MessageIcon { None, Stop };
enum class MessageAnswer { Ok, Yes, No, Abort, Retry, Ignore };

// Why the player ended; the test host reports it, the Qt host just exits.
enum class EndReason {
    End,     // <END>, or No to the invalid-text-area question
    Closed,  // the window was closed while closing was allowed
    Abort,   // Abort in the error dialog
    Failed,  // the first script could not be loaded
};

struct MessageRequest {
    std::u16string text;
    std::u16string title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Only meaningful for Yes/No: which answer Enter picks.
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// Window events as the engine sees them. The host turns its own events into
// calls on this sink; mouse buttons use the 1 (left), 2 (right), 4 (middle)
// numbering, keys use Windows virtual-key codes.
class InputSink {
  public:
    virtual ~InputSink() = default;
    enum Shift : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
    virtual void OnKeyDown(int virtualKey, int shiftState) = 0;
    virtual void OnKeyUp(int virtualKey, int shiftState) = 0;
    virtual void OnMouseDown(int button, double x, double y) = 0;
    virtual void OnMouseMove(double x, double y) = 0;
    virtual void OnDoubleClick(double x, double y) = 0;
    // The mouse touched the top strip (Image2): show the exit bar.
    virtual void OnExitStripHover() = 0;
    // Title-bar close, Alt+F4, or a click on the exit bar. Returns whether the
    // window may close.
    virtual bool OnCloseRequest() = 0;
};

class Host {
  public:
    virtual ~Host() = default;

    // Milliseconds since some fixed start, wrapping like a 32-bit tick count.
    virtual uint32_t TickCount() = 0;
    // Blocks without handling window events (as <Hold does).
    virtual void Sleep(int milliseconds) = 0;
    // Handles the window events that are pending, then returns.
    virtual void YieldOnce() = 0;
    // Handles window events until the condition holds. Sleeps in the event
    // loop between events; never spins.
    virtual void WaitUntil(const std::function<bool()>& condition) = 0;

    // Shows the visible surface's pixels in the window at once. The host may
    // keep the view to paint from again (an expose) until the engine hands
    // over another one: the engine does so whenever those pixels move.
    virtual void Present(PixelView fore) = 0;
    // Hands over the visible surface's pixels after they moved (a new size)
    // without showing them at once; the window repaints from them when it
    // next handles its events.
    virtual void RequestRepaint(PixelView fore) = 0;
    virtual void SetCaption(const std::u16string& caption) = 0;
    // Makes the game window's client area w x h pixels (only the window: the
    // engine's SetClientSize also resizes its surfaces).
    virtual void ResizeClientArea(int width, int height) = 0;
    virtual void SetExitBarVisible(bool visible) = 0;

    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;

    virtual FontEngine& Fonts() = 0;
    virtual PictureDecoder& Pictures() = 0;

    // Called once per executed script line (index, text) for traces.
    virtual void OnLineExecuted(int /*index*/, const std::u16string& /*line*/) {}

    // Ends the process after the engine's own clean-up; never returns.
    [[noreturn]] virtual void EndProcess(EndReason reason) = 0;
};

}  // namespace kobri
