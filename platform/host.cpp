/*
 * Gives each wait reason the name that hosts report.
 */
#include "platform/host.h"

namespace kobri {

const char* WaitName(WaitReason reason) {
    switch (reason) {
        case WaitReason::PageWait:
            return "page-wait";
        case WaitReason::KeyWait:
            return "key-wait";
        case WaitReason::MouseWait:
            return "mouse-wait";
        case WaitReason::Menu:
            return "menu";
        case WaitReason::Pause:
            return "pause";
        case WaitReason::Dialog:
            return "dialog";
        case WaitReason::MessageBox:
            return "message-box";
        case WaitReason::Effect:
            return "effect";
    }
    // A value outside the enumerators, as a cast can make, gets the page-wait name.
    return "page-wait";
}

}  // namespace kobri
