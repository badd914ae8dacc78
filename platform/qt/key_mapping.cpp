/*
 * Turns a Qt key and its modifiers into the virtual-key code a script compares, and Qt's modifier
 * flags into the engine's shift bits. Letters, function keys and digits are computed from runs of
 * consecutive Qt codes. Every other key goes through a table of cases, and any key the table does
 * not name gives 0.
 */
#include "platform/qt/key_mapping.h"

#include "platform/host.h"

namespace kobri {

int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers) {
    // Qt's letter codes run A to Z in a row, so Key_C gives 'A' + 2, the code of C.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    // F1 maps to 0x70 and the rest follow in order: Key_F5 gives 0x70 + 4 = 0x74, and Key_F24
    // gives 0x87.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The keypad digits have codes of their own.
        if (modifiers & Qt::KeypadModifier) return 0x60 + (key - Qt::Key_0);
        // Top-row digits map to their own characters, '0' to '9'.
        return '0' + (key - Qt::Key_0);
    }
    switch (key) {
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
        // Backtab, which Qt sends for Shift+Tab, gives the Tab code; the shift itself shows up in
        // ShiftStateFromQt.
        case Qt::Key_Backtab:
            return 0x09;
        case Qt::Key_Clear:
            return 0x0C;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 0x0D;
        case Qt::Key_Shift:
            return 0x10;
        case Qt::Key_Control:
            return 0x11;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return 0x12;
        case Qt::Key_Pause:
            return 0x13;
        case Qt::Key_CapsLock:
            return 0x14;
        case Qt::Key_Kana_Lock:
        case Qt::Key_Katakana:
        case Qt::Key_Hiragana_Katakana:
            return 0x15;
        case Qt::Key_Kanji:
        case Qt::Key_Zenkaku_Hankaku:
            return 0x19;
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Henkan:
            return 0x1C;
        case Qt::Key_Muhenkan:
            return 0x1D;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_PageUp:
            return 0x21;
        case Qt::Key_PageDown:
            return 0x22;
        case Qt::Key_End:
            return 0x23;
        case Qt::Key_Home:
            return 0x24;
        case Qt::Key_Left:
            return 0x25;
        case Qt::Key_Up:
            return 0x26;
        case Qt::Key_Right:
            return 0x27;
        case Qt::Key_Down:
            return 0x28;
        case Qt::Key_Print:
            return 0x2C;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return 0x2E;
        case Qt::Key_Help:
            return 0x2F;
        case Qt::Key_Meta:
            return 0x5B;
        case Qt::Key_Menu:
            return 0x5D;
        case Qt::Key_Asterisk:
            // On the keypad these symbols get keypad codes; elsewhere asterisk and plus share the
            // codes of colon and semicolon below.
            return (modifiers & Qt::KeypadModifier) ? 0x6A : 0xBA;
        case Qt::Key_Plus:
            return (modifiers & Qt::KeypadModifier) ? 0x6B : 0xBB;
        case Qt::Key_Minus:
            return (modifiers & Qt::KeypadModifier) ? 0x6D : 0xBD;
        case Qt::Key_Period:
            return (modifiers & Qt::KeypadModifier) ? 0x6E : 0xBE;
        case Qt::Key_Slash:
            return (modifiers & Qt::KeypadModifier) ? 0x6F : 0xBF;
        case Qt::Key_NumLock:
            return 0x90;
        case Qt::Key_ScrollLock:
            return 0x91;
        case Qt::Key_Colon:
            return 0xBA;
        case Qt::Key_Semicolon:
            return 0xBB;
        case Qt::Key_Comma:
            return 0xBC;
        case Qt::Key_At:
            return 0xC0;
        case Qt::Key_BracketLeft:
            return 0xDB;
        case Qt::Key_Backslash:
        case Qt::Key_yen:
            return 0xDC;
        case Qt::Key_BracketRight:
            return 0xDD;
        case Qt::Key_AsciiCircum:
            return 0xDE;
        case Qt::Key_Underscore:
            return 0xE2;
        default:
            // Any other key lands here, including Qt's codes for accented letters, which lie
            // outside the A to Z run.
            return 0;
    }
}

// Only Shift, Control and Alt are carried over, and Meta and the keypad flag add no bits;
// Ctrl+Shift gives ShiftKey | CtrlKey.
int ShiftStateFromQt(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier) state |= InputSink::ShiftKey;
    if (modifiers & Qt::ControlModifier) state |= InputSink::CtrlKey;
    if (modifiers & Qt::AltModifier) state |= InputSink::AltKey;
    return state;
}

}  // namespace kobri
