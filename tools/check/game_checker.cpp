// The checker's outer loop: which scripts are read, how their bytes and
// length are checked, how named files are looked up, and the order of the
// findings.
#include <algorithm>

#include "platform/encoding.h"
#include "platform/script_error.h"
#include "player/engine/commands.h"
#include "player/engine/line_syntax.h"
#include "player/engine/script_state.h"
#include "player/engine/script_store.h"
#include "player/engine/variables.h"
#include "tools/check/checker.h"
#include "tools/check/script_check.h"
#include "tools/check/suggest.h"

namespace kobri::check {

namespace {

// A script is text of at most 5000 lines; anything far larger than that
// could hold is refused before it is read whole.
constexpr int64_t kMaxScriptBytes = int64_t{64} << 20;

// The lines of the raw bytes, ended as the script loader ends them (CR LF,
// CR, LF). CP932 and UTF-8 never use these bytes inside a character, so
// these lines are the decoded lines, byte for byte.
std::vector<std::string_view> ByteLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0, i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(bytes.substr(start, i - start));
            i += bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// One entry per file, however a script spells its name.
std::string ScriptKey(const GameFile& file) {
    return file.stored ? "stored:" + file.name : file.path;
}

bool HasHighBytes(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::string Quote(std::u16string_view text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown) return "\"" + Utf16ToUtf8(text) + "\"";
    return "\"" + Utf16ToUtf8(text.substr(0, kShown)) + "…\"";
}

std::string ArgumentName(const CommandEntry& entry, int k) {
    return "argument " + std::to_string(k + 1) + " of " + Utf16ToUtf8(entry.keyword);
}

VariableProbe::VariableProbe() : player_(std::make_unique<Player>(host_, ResourcePaths{})) {}

VariableProbe::Result VariableProbe::Look(const std::u16string& text) {
    try {
        return ExpandVariables(*player_, text) == text ? Result::Plain : Result::Variable;
    } catch (const ScriptError&) {
        return Result::BadIndex;
    }
}

Checker::Checker(const GameSource& game, std::span<const OpenScript> open, VariableProbe& probe)
    : game_(game), open_(open), probe_(probe) {}

GameChecker::GameChecker() = default;
GameChecker::~GameChecker() = default;

std::vector<Finding> GameChecker::Check(const GameSource& game, std::span<const OpenScript> open) {
    // Made at the first check: a holder that never checks costs nothing.
    if (!probe_) probe_ = std::make_unique<VariableProbe>();
    return Checker(game, open, *probe_).Run();
}

std::vector<Finding> CheckGame(const GameSource& game, std::span<const OpenScript> open) {
    return GameChecker().Check(game, open);
}

std::string Checker::ReadScript(const GameFile& file) {
    if (const auto it = openBytes_.find(ScriptKey(file)); it != openBytes_.end()) return it->second;
    return game_.Read(file, kMaxScriptBytes);
}

std::vector<Finding> Checker::Run() {
    // Open scripts are known by the file they stand for, however a script
    // spells its name; one that is not a file of the game stands for none.
    std::vector<GameFile> openFiles;
    for (const OpenScript& script : open_) {
        try {
            const GameFile file = game_.Find(script.name);
            if (!file.found) continue;
            openBytes_[ScriptKey(file)] = script.bytes;
            openFiles.push_back(file);
        } catch (const GameFileError&) {
        }
    }

    GameFile first;
    try {
        first = game_.Find(game_.firstScript());
    } catch (const GameFileError& e) {
        throw GameOpenError(e.what());
    }
    if (!first.found) throw GameOpenError("the game holds no top.txt");
    std::string bytes;
    try {
        bytes = ReadScript(first);
    } catch (const GameFileError& e) {
        throw GameOpenError(e.what());
    }
    scripts_.push_back({ScriptKey(first), game_.DisplayName(first), {}});
    scriptByKey_[scripts_.back().key] = 0;
    CheckScript(0, bytes);

    // Scripts named on the way are appended and checked in turn; then the
    // open scripts no script named, with what they name in turn.
    size_t s = 0;
    const auto checkAdded = [&] {
        for (; s < scripts_.size(); ++s)
            for (int i = 0; i < static_cast<int>(scripts_[s].lines.size()); ++i)
                CheckLine({s, i});
    };
    checkAdded();
    for (const GameFile& file : openFiles) {
        // Its bytes are in memory, so adding it reports nothing at the line
        // given for a failed read.
        AddScript({0, 0}, file);
        checkAdded();
    }
    for (const PendingJump& jump : pending_) CheckJump(jump.from, jump.script, jump.target, true);
    for (size_t s = 0; s < scripts_.size(); ++s) CheckRoomForEnd(s);

    std::vector<size_t> order(findings_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (findingScript_[a] != findingScript_[b]) return findingScript_[a] < findingScript_[b];
        return findings_[a].line < findings_[b].line;
    });
    // The archive's own findings concern the whole game: they come first.
    std::vector<Finding> sorted = CheckArchive();
    for (size_t i : order) sorted.push_back(std::move(findings_[i]));
    return sorted;
}

std::vector<Finding> Checker::CheckArchive() const {
    // Every entry, also those no script names: a name built from a variable
    // reaches them too, and the binder never writes a damaged one.
    std::vector<Finding> findings;
    std::vector<StoredEntry> entries;
    try {
        entries = game_.StoredEntries();
    } catch (const GameFileError& e) {
        throw GameOpenError(e.what());
    }
    for (const StoredEntry& entry : entries) {
        if (entry.file.damage.empty()) continue;
        findings.push_back({game_.programName(), 0, Severity::Error, "damaged-file",
                            "stored file \"" + entry.file.name + "\" (size \"" + entry.sizeToken +
                                "\", offset \"" + entry.offsetToken +
                                "\") is damaged: " + entry.file.damage,
                            std::nullopt});
    }
    return findings;
}

std::optional<size_t> Checker::AddScript(LineRef from, const GameFile& file) {
    const std::string key = ScriptKey(file);
    if (const auto known = scriptByKey_.find(key); known != scriptByKey_.end())
        return known->second;
    std::string bytes;
    try {
        bytes = ReadScript(file);
    } catch (const GameFileError& e) {
        Report(from, Severity::Error, "unreadable-file", e.what());
        return std::nullopt;
    }
    scripts_.push_back({key, game_.DisplayName(file), {}});
    const size_t index = scripts_.size() - 1;
    scriptByKey_[key] = index;
    CheckScript(index, bytes);
    return index;
}

void Checker::CheckScript(size_t script, const std::string& bytes) {
    std::vector<std::u16string> lines = SplitScriptLines(bytes);
    const int count = static_cast<int>(lines.size());
    // The table runs lines 0..5000; the end sentinels need two more
    // entries after an empty one.
    if (count > kLastExecutableLine) {
        Report({script, kLastExecutableLine}, Severity::Error, "script-too-long",
               "the script has " + std::to_string(count) +
                   " lines; the player holds at most 5000 and fails to load it");
        lines.resize(kLastExecutableLine + 1);
    }
    scripts_[script].lines = std::move(lines);
    CheckEncoding(script, bytes);
}

void Checker::CheckRoomForEnd(size_t script) {
    // The table runs lines 0..5000; the end sentinels need two more entries
    // after an empty one, so with 4999 or 5000 lines the "<END>" sentinel
    // never runs. That matters only where running past the last line can
    // happen: the last line that does something lets execution go on to
    // the next, or a jump lands after it.
    const std::vector<std::u16string>& lines = scripts_[script].lines;
    const int count = static_cast<int>(lines.size());
    if (count < kLastExecutableLine - 1 || count > kLastExecutableLine) return;
    int last = count - 1;
    while (last >= 0 && (ClassifyLine(lines[last]) == LineKind::Empty ||
                         ClassifyLine(lines[last]) == LineKind::Comment))
        --last;
    bool goesOn = true;
    if (last >= 0 && ClassifyLine(lines[last]) == LineKind::Command) {
        const CommandEntry* entry = FindCommand(lines[last]);
        goesOn = !entry || (entry->handler != CmdEnd && entry->handler != CmdJumpTo &&
                            entry->handler != CmdFileChangeTo);
    }
    if (!goesOn && scripts_[script].furthestLanding < last) return;
    Report({script, count - 1}, Severity::Warning, "script-near-limit",
           "the script has " + std::to_string(count) +
               " lines, which leaves no room for its end: running past its last line leaves "
               "the window idle (keep scripts under 4999 lines)");
}

void Checker::CheckEncoding(size_t script, const std::string& bytes) {
    if (IsValidUtf8(bytes)) return;
    // Not UTF-8 as a whole, so the player reads the whole file as CP932.
    const std::vector<std::u16string>& lines = scripts_[script].lines;
    const std::vector<std::string_view> raw = ByteLines(bytes);
    std::vector<int> utf8Lines, otherLines;
    if (raw.size() >= lines.size()) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!HasHighBytes(raw[i])) continue;
            (IsValidUtf8(raw[i]) ? utf8Lines : otherLines).push_back(static_cast<int>(i));
        }
    }
    if (!utf8Lines.empty() && utf8Lines.size() >= otherLines.size()) {
        // A UTF-8 script with a few lines in another encoding: those lines
        // make the player read all of it as CP932.
        for (int i : otherLines)
            Report({script, i}, Severity::Error, "mixed-encoding",
                   "this line is not UTF-8 while " + std::to_string(utf8Lines.size()) +
                       " other lines are: the player therefore reads the whole file as CP932 "
                       "and shows its UTF-8 text garbled");
        return;
    }
    for (int i : utf8Lines)
        Report({script, i}, Severity::Error, "mixed-encoding",
               "this line is UTF-8 in a CP932 file: the player shows it garbled");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(u'\uFFFD') == std::u16string::npos) continue;
        const bool comment = lines[i].size() >= 2 && lines[i][0] == u'/' && lines[i][1] == u'/';
        Report({script, static_cast<int>(i)}, comment ? Severity::Warning : Severity::Error,
               "undecodable",
               "bytes that are neither CP932 nor UTF-8: the player shows them as \"\uFFFD\"");
    }
}

void Checker::Report(LineRef at, Severity severity, const char* kind, const std::string& message,
                     std::optional<Suggestion> suggestion) {
    findings_.push_back(
        {scripts_[at.script].display, at.index + 1, severity, kind, message, std::move(suggestion)});
    findingScript_.push_back(at.script);
}

const std::vector<std::u16string>& Checker::FileNames() {
    if (!fileNames_) {
        fileNames_.emplace();
        for (const std::string& name : game_.ListFiles()) fileNames_->push_back(Utf8ToUtf16(name));
    }
    return *fileNames_;
}

std::optional<GameFile> Checker::LookUp(LineRef at, const std::u16string& name, const char* what) {
    const bool bound = game_.kind() == GameSource::Kind::Bound;
    if (name.empty()) {
        Report(at, Severity::Error, "missing-file",
               std::string("no ") + what + " is named: the player cannot open a file");
        return std::nullopt;
    }
    GameFile file;
    try {
        file = game_.Find(name);
    } catch (const GameFileError& e) {
        Report(at, Severity::Error, "unreadable-file", e.what());
        return std::nullopt;
    }
    const bool hasFolder = name.find_first_of(u"\\/") != std::u16string::npos;
    if (!file.found) {
        std::string message = std::string(what) + " " + Quote(name) + " is not in the game";
        const size_t slash = name.find_last_of(u"\\/");
        const std::u16string bare = slash == std::u16string::npos ? name : name.substr(slash + 1);
        if (!bound && name.rfind(u"UnBinded#", 0) == 0) {
            message += " (\"UnBinded#\" names a file beside a bound game; played from a folder, "
                       "the name is taken as it stands)";
        } else if (bound && hasFolder) {
            message += " (a bound game stores bare file names";
            bool bareStored = false;
            try {
                bareStored = game_.Find(bare).found;
            } catch (const GameFileError&) {
            }
            if (bareStored) {
                Report(at, Severity::Error, "missing-file",
                       message + "; write " + Quote(bare) + ")");
                return std::nullopt;
            }
            message += ")";
        }
        std::optional<Suggestion> suggestion;
        if (const auto closest = ClosestName(bare, FileNames())) {
            message += "; did you mean " + Quote(*closest) + "?";
            suggestion = Suggestion{Utf16ToUtf8(bare), Utf16ToUtf8(*closest)};
        }
        Report(at, Severity::Error, "missing-file", message, std::move(suggestion));
        return std::nullopt;
    }
    if (!file.damage.empty()) {
        Report(at, Severity::Error, "damaged-file",
               std::string(what) + " " + Quote(name) + " is stored damaged: " + file.damage);
        return std::nullopt;
    }
    if (file.caseOnly)
        Report(at, Severity::Warning, "case-mismatch",
               std::string(what) + " " + Quote(name) + " matches " + Quote(Utf8ToUtf16(file.name)) +
                   " only in another letter case: it works here and on Windows, but not where "
                   "names match exactly");
    if (!bound && hasFolder)
        Report(at, Severity::Warning, "folder-name",
               std::string(what) + " " + Quote(name) +
                   " has a folder part: a bound game stores bare file names and will not find it");
    return file;
}

}  // namespace kobri::check
