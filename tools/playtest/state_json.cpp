/*
 * Serialises a run's end state as one JSON document. It holds every flag and string-flag slot, the
 * script line, the end and its wait, the host's caption, message boxes, media commands and sound
 * calls, plus the warp line and choices for a warped run. UTF-16 strings are converted to UTF-8 on
 * the way in.
 */
#include "tools/playtest/state_json.h"

#include "platform/encoding.h"
#include "tools/json/json_text.h"

namespace kobri::playtest {

std::string StateJson(const Player& player, const TestHost& host, const RunOutcome& outcome,
                      const warp::Warp* warped) {
    JsonDocument j;
    JsonDocument& flags = j["flags"] = JsonDocument::array();
    // All kFlagCount slots are written, unset ones included, so each array index equals its flag
    // number.
    for (int i = 0; i < kFlagCount; ++i) flags.push_back(player.flags.Flag[i]);
    JsonDocument& strflags = j["strflags"] = JsonDocument::array();
    for (int i = 0; i < kFlagCount; ++i) strflags.push_back(Utf16ToUtf8(player.flags.StrFlag[i]));
    j["currentLine"] = player.script.CurrentLine;
    j["end"] = outcome.end;
    if (outcome.wait) j["wait"] = WaitName(*outcome.wait);
    j["caption"] = Utf16ToUtf8(host.caption());
    JsonDocument& messages = j["messages"] = JsonDocument::array();
    for (const MessageRecord& m : host.messages()) {
        JsonDocument& message = messages.emplace_back();
        message["title"] = Utf16ToUtf8(m.title);
        message["text"] = Utf16ToUtf8(m.text);
        // A message that got no answer is written as null rather than an empty string.
        message["answer"] = m.answer.empty() ? JsonDocument() : JsonDocument(m.answer);
    }
    // Every media command and sound call, in order; nothing was played.
    j["mci"] = host.mediaCommands();
    JsonDocument& sounds = j["sounds"] = JsonDocument::array();
    for (const SoundRecord& s : host.sounds())
        sounds.push_back({{"path", s.path}, {"flags", s.flags}});
    if (warped)
        j["warp"] = {{"file", warped->place.file},
                     {"line", warped->place.line},
                     {"choices", warped->choices}};
    return WriteJson(j, {"messages", "mci", "sounds"});
}

}  // namespace kobri::playtest
