// Checks of jump targets and loops, with the engine's own rules: where a
// jump lands (JumpDestination), how labels and loop starts are found
// (IsMarkedLine, LastMarkedLine, LabelKey, LoopKey), and the landing rule of
// the execution loop, after which a jump to the line just before the one
// that asked for it cannot be told from no jump at all.
#include <algorithm>

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/script_error.h"
#include "player/engine/line_syntax.h"
#include "player/engine/script_state.h"
#include "player/engine/script_store.h"
#include "tools/check/checker.h"

namespace kobri::check {

namespace {

// "3, 8 and 12"; a long list names its first and last lines only.
std::string LineNumbers(const std::vector<int>& indices) {
    // Indices are 0-based and printed 1-based. Up to five are all named, so {2, 7, 11} gives "3, 8
    // and 12". Six or more name the first four and the last, so {0, 1, 2, 3, 4, 5, 9} gives "1, 2,
    // 3, 4, ... 10 (7 lines)".
    constexpr size_t kNamed = 4;
    std::string out;
    if (indices.size() > kNamed + 1) {
        for (size_t i = 0; i < kNamed; ++i) out += std::to_string(indices[i] + 1) + ", ";
        return out + "... " + std::to_string(indices.back() + 1) + " (" +
               std::to_string(indices.size()) + " lines)";
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) out += i + 1 == indices.size() ? " and " : ", ";
        out += std::to_string(indices[i] + 1);
    }
    return out;
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    // A text shorter than end never matches; an empty end matches any text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Targets above kLastExecutableLine are labels, found by their key, and smaller targets are line
// indices. The landing comes from the engine's JumpDestination, so the checker sees the line the
// player would, and it is recorded before any finding is made.
void Checker::CheckJump(LineRef from, size_t script, double target, bool takenByLine) {
    const std::vector<std::u16string>& lines = scripts_[script].lines;
    const std::string where = script == from.script ? "" : " in " + scripts_[script].display;
    const std::string number = Utf16ToUtf8(PlainNumberText(target));
    std::optional<int16_t> destination;
    const LabelScan* scan = nullptr;
    try {
        if (target > kLastExecutableLine) {
            // A label target lands where its key leads, whatever its other
            // digits: the scan is made once per key.
            const auto key = std::make_pair(script, LabelKey(target));
            auto it = labelScans_.find(key);
            if (it == labelScans_.end()) {
                LabelScan fresh;
                fresh.destination = JumpDestination(lines, target);
                fresh.matches = LabelLines(script, key.second);
                it = labelScans_.emplace(key, std::move(fresh)).first;
            }
            scan = &it->second;
            destination = scan->destination;
        } else {
            destination = JumpDestination(lines, target);
        }
    } catch (const ScriptError&) {
        Report(from, Severity::Error, "number-overflow",
               "jump target " + number + " is below -32768: the player stops with an overflow "
                                         "error");
        return;
    }

    // furthestLanding only grows; CheckRoomForEnd compares it with the last working line to tell
    // whether execution can run past the end.
    if (destination)
        scripts_[script].furthestLanding =
            std::max<int>(scripts_[script].furthestLanding, *destination);

    if (target > kLastExecutableLine) {
        const std::u16string key = LabelKey(target);
        if (!destination) {
            Report(from, Severity::Error, "missing-label",
                   "no label " + number + where + ": no line holds \"//\" and ends in \"" +
                       Utf16ToUtf8(key) + "\", so the jump does nothing");
            return;
        }
        const std::vector<int>& matches = scan->matches;
        // With one match there is nothing to report. If some match ends in the target's whole
        // number but the landing line does not, that match was probably meant and the jump is an
        // error; otherwise a warning names all the matches.
        if (matches.size() > 1) {
            // A label written with its whole number elsewhere shows which
            // line was meant.
            const std::u16string whole = PlainNumberText(target);
            const auto meant = std::find_if(matches.begin(), matches.end(),
                                            [&](int i) { return EndsWith(lines[i], whole); });
            if (meant != matches.end() && !EndsWith(lines[*destination], whole))
                Report(from, Severity::Error, "label-mismatch",
                       "the jump to label " + number + where + " lands on line " +
                           std::to_string(*destination + 1) + ", not on line " +
                           std::to_string(*meant + 1) +
                           ": labels are found by their last four characters, and the last "
                           "line wins");
            else
                Report(from, Severity::Warning, "duplicate-label",
                       "lines " + LineNumbers(matches) + where + " all answer label " + number +
                           "; the player goes to the last one");
        }
    } else {
        const int index = *destination;
        const int count = static_cast<int>(lines.size());
        if (index < -1) {
            Report(from, Severity::Warning, "jump-before-start",
                   "line index " + number + " lies before the first line" + where +
                       ": the player goes on at the first line");
        } else if (index + 1 >= count) {
            Report(from, Severity::Error, "jump-past-end",
                   "line index " + number + " lies past the last line" + where + " (" +
                       std::to_string(count) +
                       (count == 1 ? " line" : " lines") +
                       "): the player runs into the end of the script");
        } else if (index >= 0) {
            const LineKind kind = ClassifyLine(lines[index]);
            // The landing line itself is skipped; this matters only for a text or command line,
            // since skipping an empty or comment line changes nothing.
            if (kind == LineKind::Text || kind == LineKind::Command)
                Report(from, Severity::Warning, "skipped-line",
                       "a jump to line index " + number + " goes on after that line: line " +
                           std::to_string(index + 1) + where + " (" + Quote(lines[index]) +
                           ") does not run");
        }
    }

    if (takenByLine && *destination == from.index - 1)
        Report(from, Severity::Error, "jump-not-taken",
               script == from.script
                   ? "the jump lands on the line just before this one, which the player cannot "
                     "tell from no jump: it goes on with the next line"
                   : "the target is the index just before this line's own, which the player "
                     "cannot tell from no jump: " +
                         scripts_[script].display + " starts at line " +
                         std::to_string(from.index + 2) + ", not " +
                         std::to_string(from.index + 1));
}

// Builds, once per script, a map from each four-character line ending to the label lines that end
// in it. Every later key for that script is answered from this map. Only lines up to
// kLastExecutableLine are scanned, and lines shorter than four characters are never labels.
const std::vector<int>& Checker::LabelLines(size_t script, const std::u16string& key) {
    auto found = labelLines_.find(script);
    if (found == labelLines_.end()) {
        // Each line is a label line for the key it ends in, or for none.
        std::map<std::u16string, std::vector<int>>& byKey = labelLines_[script];
        const std::vector<std::u16string>& lines = scripts_[script].lines;
        // An empty script gives last = -1: the loop does not run, but an empty map is still
        // stored, so the scan is not repeated.
        const int last = std::min<int>(kLastExecutableLine, static_cast<int>(lines.size()) - 1);
        for (int i = 0; i <= last; ++i) {
            if (lines[i].size() < 4) continue;
            const std::u16string end = lines[i].substr(lines[i].size() - 4);
            if (IsMarkedLine(lines[i], u"//", end)) byKey[end].push_back(i);
        }
        found = labelLines_.find(script);
    }
    // An absent key returns this shared empty list, so callers always get a valid reference.
    static const std::vector<int> kNone;
    const auto lines = found->second.find(key);
    return lines == found->second.end() ? kNone : lines->second;
}

void Checker::CheckLoopEnd(LineRef at, double id) {
    const std::u16string key = LoopKey(id);
    // Any <BeginLoop line in the script that ends in the key passes, wherever it stands relative
    // to this <EndLoop.
    if (LastMarkedLine(scripts_[at.script].lines, u"<BeginLoop", key) >= 0) return;
    Report(at, Severity::Error, "missing-loop-start",
           "no <BeginLoop line ends in \"" + Utf16ToUtf8(key) +
               "\": this <EndLoop counts but never goes back");
}

void Checker::CheckLoopStart(LineRef at, const std::u16string& line, double id) {
    const std::u16string key = LoopKey(id);
    // Only this <BeginLoop line is examined; the finding is a warning because the line still runs
    // and only an <EndLoop's search misses it.
    if (IsMarkedLine(line, u"<BeginLoop", key)) return;
    Report(at, Severity::Warning, "loop-start-unfindable",
           "an <EndLoop finds this <BeginLoop only when the line ends in \"" + Utf16ToUtf8(key) +
               "\" (the id's last two digits, then \":>\")");
}

}  // namespace kobri::check
