#include "tools/playtest/state_json.h"

#include "platform/encoding.h"
#include "tools/json/json_text.h"

namespace kobri::playtest {

namespace {

std::string Quote(const std::string& utf8) {
    return JsonQuote(utf8);
}

std::string Quote(const std::u16string& text) {
    return Quote(Utf16ToUtf8(text));
}

std::string Number(double v) {
    return JsonNumber(v);
}

}  // namespace

std::string StateJson(const Player& player, const TestHost& host, const RunOutcome& outcome,
                      const warp::Warp* warped) {
    std::string j = "{\n  \"flags\": [";
    for (int i = 0; i < kFlagCount; ++i) j += (i ? ", " : "") + Number(player.flags.Flag[i]);
    j += "],\n  \"strflags\": [";
    for (int i = 0; i < kFlagCount; ++i) j += (i ? ", " : "") + Quote(player.flags.StrFlag[i]);
    j += "],\n  \"currentLine\": " + std::to_string(player.script.CurrentLine);
    j += ",\n  \"end\": " + Quote(outcome.end);
    if (outcome.wait) j += ",\n  \"wait\": " + Quote(std::string(WaitName(*outcome.wait)));
    j += ",\n  \"caption\": " + Quote(host.caption());
    j += ",\n  \"messages\": [";
    bool first = true;
    for (const MessageRecord& m : host.messages()) {
        j += first ? "\n    " : ",\n    ";
        first = false;
        j += "{\"title\": " + Quote(m.title) + ", \"text\": " + Quote(m.text) +
             ", \"answer\": " + (m.answer.empty() ? std::string("null") : Quote(m.answer)) + "}";
    }
    j += first ? "]" : "\n  ]";
    // Every media command and sound call, in order; nothing was played.
    j += ",\n  \"mci\": [";
    first = true;
    for (const std::string& command : host.mediaCommands()) {
        j += first ? "\n    " : ",\n    ";
        first = false;
        j += Quote(command);
    }
    j += first ? "]" : "\n  ]";
    j += ",\n  \"sounds\": [";
    first = true;
    for (const SoundRecord& s : host.sounds()) {
        j += first ? "\n    " : ",\n    ";
        first = false;
        j += "{\"path\": " + Quote(s.path) + ", \"flags\": " + std::to_string(s.flags) + "}";
    }
    j += first ? "]" : "\n  ]";
    if (warped) {
        j += ",\n  \"warp\": {\"file\": " + Quote(warped->place.file) +
             ", \"line\": " + std::to_string(warped->place.line) + ", \"choices\": [";
        for (size_t i = 0; i < warped->choices.size(); ++i)
            j += (i ? ", " : "") + Quote(warped->choices[i]);
        j += "]}";
    }
    return j + "\n}\n";
}

}  // namespace kobri::playtest
