/*
 * Turns the text of an inputs file into ScriptedEvent values in file order, one for each line that
 * is neither blank nor a comment. A line may begin with "@T" to give a virtual time, then a verb
 * and its words; the verb chooses the Kind and which fields are filled. Any malformed line throws
 * std::invalid_argument naming its line number, so a parse returns either every event or none.
 */
#include "platform/scripted_events.h"

#include <sstream>
#include <stdexcept>

namespace kobri {

namespace {

// Strips spaces, tabs and carriage returns at both ends, so a file with CRLF endings parses like
// one with LF; an all-blank string gives "".
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A word is accepted only when stoll consumes all of it: "12" gives 12, while "12ms" throws
// because only 2 of 4 characters were used. stoll's own failures (no digits, out of range) are
// caught and reported the same way, with the line.
long long ParseInteger(const std::string& word, int line) {
    try {
        size_t used = 0;
        const long long v = std::stoll(word, &used);
        if (used == word.size()) return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("inputs line " + std::to_string(line) +
                                ": not a whole number: " + word);
}

// "alt", "shift+ctrl" ...: the shift keys held with a key.
int ParseShiftState(const std::string& word, int line) {
    // Bits are ORed, so "shift+ctrl" and "ctrl+shift" give the same state. A doubled or leading
    // '+' yields an empty part, which throws as unknown.
    int state = 0;
    std::istringstream parts(word);
    std::string part;
    while (std::getline(parts, part, '+')) {
        if (part == "shift")
            state |= InputSink::ShiftKey;
        else if (part == "ctrl")
            state |= InputSink::CtrlKey;
        else if (part == "alt")
            state |= InputSink::AltKey;
        else
            throw std::invalid_argument("inputs line " + std::to_string(line) +
                                        ": unknown shift key '" + part +
                                        "' (shift, ctrl, alt joined by +)");
    }
    return state;
}

}  // namespace

std::vector<ScriptedEvent> ParseScriptedEvents(const std::string& content) {
    std::vector<ScriptedEvent> events;
    std::istringstream in(content);
    std::string raw;
    // Every line is counted, blank and comment lines too, so sourceLine matches the line number an
    // editor shows.
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        // A '#' starts a comment only as the first character after trimming.
        if (line.empty() || line[0] == '#') continue;
        ScriptedEvent e;
        e.sourceLine = lineNo;
        // "@1500 key 13": the time word is "1500", at becomes 1500 and the line left to parse is
        // "key 13". Without '@', at stays -1, which marks the event as one taken at waits.
        if (line[0] == '@') {
            const size_t sp = line.find_first_of(" \t");
            if (sp == std::string::npos)
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                            ": '@T' needs an event");
            e.at = ParseInteger(line.substr(1, sp - 1), lineNo);
            if (e.at < 0)
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                            ": negative time");
            line = Trim(line.substr(sp));
        }
        // With no space the whole line is the verb and rest is empty.
        const size_t sp = line.find_first_of(" \t");
        const std::string verb = line.substr(0, sp);
        const std::string rest = sp == std::string::npos ? std::string() : Trim(line.substr(sp));
        std::vector<std::string> words;
        {
            std::istringstream ws(rest);
            std::string w;
            while (ws >> w) words.push_back(w);
        }
        // Throws unless there are exactly n words.
        auto need = [&](size_t n) {
            if (words.size() != n)
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) + ": '" + verb +
                                            "' takes " + std::to_string(n) + " value(s)");
        };
        using K = ScriptedEvent::Kind;
        if (verb == "key" || verb == "keydown" || verb == "keyup") {
            // key takes one or two words ("key 65" or "key 65 shift+ctrl"); for any other count,
            // need(1) is called only to throw its message.
            if (words.size() != 1 && words.size() != 2) need(1);
            e.kind = verb == "key" ? K::Key : verb == "keydown" ? K::KeyDown : K::KeyUp;
            e.virtualKey = static_cast<int>(ParseInteger(words[0], lineNo));
            if (words.size() == 2) e.shiftState = ParseShiftState(words[1], lineNo);
        } else if (verb == "click" || verb == "rclick" || verb == "mclick" || verb == "dblclick" ||
                   verb == "move") {
            need(2);
            e.kind = verb == "click"      ? K::Click
                     : verb == "rclick"   ? K::RightClick
                     : verb == "mclick"   ? K::MiddleClick
                     : verb == "dblclick" ? K::DoubleClick
                                          : K::Move;
            // Positions are whole numbers in the file but are stored as doubles.
            e.x = static_cast<double>(ParseInteger(words[0], lineNo));
            e.y = static_cast<double>(ParseInteger(words[1], lineNo));
        } else if (verb == "close") {
            need(0);
            e.kind = K::Close;
        } else if (verb == "answer") {
            need(1);
            e.kind = K::Answer;
            const std::string& a = words[0];
            if (a == "Abort")
                e.answer = MessageAnswer::Abort;
            else if (a == "Retry")
                e.answer = MessageAnswer::Retry;
            else if (a == "Ignore")
                e.answer = MessageAnswer::Ignore;
            else if (a == "Yes")
                e.answer = MessageAnswer::Yes;
            else if (a == "No")
                e.answer = MessageAnswer::No;
            else if (a == "OK")
                e.answer = MessageAnswer::Ok;
            else
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                            ": unknown answer " + a);
        } else if (verb == "choose") {
            need(1);
            e.kind = K::Choose;
            // The file counts from 1: "choose 1" gives listIndex 0. "choose 0" parses to -1; the
            // list dialog rejects it later.
            e.listIndex = static_cast<int>(ParseInteger(words[0], lineNo)) - 1;
        } else if (verb == "enter") {
            e.kind = K::Enter;
            // The text is the rest of the line as it stands, inner spaces included; a bare "enter"
            // gives an empty text.
            e.enteredText = rest;
        } else if (verb == "wait") {
            need(1);
            e.kind = K::Wait;
            e.milliseconds = static_cast<int>(ParseInteger(words[0], lineNo));
            if (e.milliseconds < 0)
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                            ": negative wait");
        } else if (verb == "snap") {
            need(1);
            e.kind = K::Snap;
            e.snapName = words[0];
        } else {
            throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                        ": unknown event '" + verb + "'");
        }
        // Timed and untimed events stay in one list in file order; the host splits them when they
        // are queued.
        events.push_back(e);
    }
    return events;
}

}  // namespace kobri
