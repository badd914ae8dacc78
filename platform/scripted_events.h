#pragma once
// Scripted input for the test host: one event a line, as kobri-playtest's
// inputs file holds them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace kobri {

struct ScriptedEvent {
    enum class Kind {
        Key,
        KeyDown,
        KeyUp,
        Click,
        RightClick,
        MiddleClick,
        DoubleClick,
        Move,
        Close,
        Answer,
        Choose,
        Enter,
        Wait,
        Snap
    };
    Kind kind = Kind::Key;
    int64_t at = -1;       // virtual time for "@T" events, -1 for events taken at waits
    double x = 0, y = 0;   // click, rclick, mclick, dblclick, move: window position
    int virtualKey = 0;    // key, keydown, keyup
    int shiftState = 0;    // key, keydown, keyup: InputSink::Shift bits held with the key
    int milliseconds = 0;  // wait
    int listIndex = 0;     // choose: the entry, counted from 0 (the file counts from 1)
    MessageAnswer answer = MessageAnswer::Ok;  // answer
    std::string enteredText;                   // enter (UTF-8)
    std::string snapName;                      // snap
    int sourceLine = 0;                        // line of the inputs file, for messages
};

// Parses an inputs file; throws std::invalid_argument naming the line.
std::vector<ScriptedEvent> ParseScriptedEvents(const std::string& content);

}  // namespace kobri
