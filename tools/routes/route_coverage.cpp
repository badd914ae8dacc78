/*
 * Records which script lines the explored routes executed and reports the rest. Executed marks
 * lines per file while routes run. FileOf maps each script name to one entry in files_, so
 * different names for the same game file share their marks. Uncovered then reads each found file
 * as the player would and lists every line that is not empty, a comment or marked. It follows
 * file-change commands along the way, so scripts no route reached are listed too.
 */
#include "tools/routes/route_coverage.h"

#include <set>

#include "platform/encoding.h"
#include "player/engine/command_table.h"
#include "player/engine/commands.h"
#include "player/engine/line_syntax.h"
#include "player/engine/script_state.h"
#include "player/engine/script_store.h"

namespace kobri::routes {

namespace {

// Scripts are read as the player reads them: never more than its table
// holds, and never a file of absurd size.
constexpr int64_t kMaxScriptBytes = 64 << 20;
// The player never executes lines past kLastExecutableLine, so those lines are dropped rather than
// reported.
constexpr size_t kTableLines = kLastExecutableLine + 1;

}  // namespace

void Coverage::FollowScriptChange(const std::u16string& line) {
    // A script no route loaded is listed too, with the scripts it leads to.
    const CommandEntry* entry = FindCommand(line);
    if (!entry || entry->handler != CmdFileChangeTo) return;
    const std::u16string name(SliceArgument(line, 0).text);
    // A name from a variable is known only when it runs.
    if (!name.empty() && name.find(u'%') == std::u16string::npos) FileOf(name);
}

Coverage::File& Coverage::FileOf(const std::u16string& script) {
    // last_ caches the latest lookup; it points into files_ and is valid only until files_ next
    // grows.
    if (last_ && script == lastScript_) return *last_;
    size_t index;
    if (const auto it = byScriptName_.find(script); it != byScriptName_.end()) {
        index = it->second;
    } else {
        const GameFile file = game_.Find(script);
        const std::string name = file.found ? file.name : Utf16ToUtf8(script);
        // The key is the resolved file name, so two spellings that the game finds as the same file
        // share one entry; a script that is not found is keyed by its own name.
        const auto [fileIt, added] = byFileName_.emplace(name, files_.size());
        if (added) files_.push_back({name, file, {}});
        index = fileIt->second;
        byScriptName_.emplace(script, index);
    }
    lastScript_ = script;
    last_ = &files_[index];
    return *last_;
}

void Coverage::Executed(const std::u16string& script, int index) {
    // Negative indexes are ignored. The marks grow on demand, so marking index 9 in a new file
    // gives ten entries with only the last one set.
    if (index < 0) return;
    File& f = FileOf(script);
    if (f.executed.size() <= static_cast<size_t>(index)) f.executed.resize(index + 1);
    f.executed[index] = true;
}

Place Coverage::PlaceOf(const std::u16string& script, int index) {
    return {FileOf(script).name, index + 1};
}

std::map<std::string, std::vector<UncoveredLine>> Coverage::Uncovered() {
    last_ = nullptr;  // files_ grows below
    std::map<std::string, std::vector<UncoveredLine>> uncovered;
    std::set<std::string> seen;
    // files_.size() is read on every pass, so files that FollowScriptChange adds during the loop
    // are examined as well.
    for (size_t i = 0; i < files_.size(); ++i) {
        if (!files_[i].file.found || !seen.insert(files_[i].name).second) continue;
        std::vector<std::u16string> lines;
        try {
            lines = SplitScriptLines(game_.Read(files_[i].file, kMaxScriptBytes));
        } catch (const GameFileError&) {
            // A file that cannot be read is skipped rather than failing the whole report.
            continue;
        }
        if (lines.size() > kTableLines) lines.resize(kTableLines);
        std::vector<UncoveredLine> never;
        for (size_t j = 0; j < lines.size(); ++j) {
            const LineKind kind = ClassifyLine(lines[j]);
            if (kind == LineKind::Empty || kind == LineKind::Comment) continue;
            if (kind == LineKind::Command) FollowScriptChange(lines[j]);
            if (j < files_[i].executed.size() && files_[i].executed[j]) continue;
            never.push_back({static_cast<int>(j + 1), Utf16ToUtf8(lines[j])});
        }
        if (!never.empty()) uncovered[files_[i].name] = std::move(never);
    }
    return uncovered;
}

}  // namespace kobri::routes
