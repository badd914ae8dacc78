/*
 * Finds or follows a route of choices to a requested script line and returns the player's state
 * just before that line. WarpTo first resolves the target to a game file. It then either takes the
 * given route steps, or lets the route explorer search until its stopAt hook meets the target
 * line; a LineLog records each line run, for the nearest-line message. The route is then replayed
 * from the start on a ReplayHost, whose onLine hook snapshots the player and throws ReachedTarget
 * at the target. Everything plays in a temporary OwnFolder, whose saves and music are copied to
 * the requested Windows folder only once the target is reached.
 */
#include "tools/warp/warp.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "platform/encoding.h"
#include "player/engine/player.h"
#include "tools/game_files/game_source.h"
#include "tools/headless/headless_game.h"
#include "tools/routes/route_explorer.h"
#include "tools/routes/route_host.h"
#include "tools/routes/save_files.h"

namespace kobri::warp {

namespace fs = std::filesystem;
using routes::ChoiceAnswer;
using routes::ChoiceKind;

namespace {

// The warp's own Windows folder: the route starts as a new reader's game,
// and the explorer replaces the saves of the folder it plays in.
class OwnFolder {
  public:
    OwnFolder() {
        // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates the folder,
        // which is why it gets pattern.data().
        std::string pattern = (fs::temp_directory_path() / "kobri-warp-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder in " +
                                     fs::temp_directory_path().string());
        path_ = pattern;
    }
    // Removes the folder and everything the run wrote into it, ignoring errors, whether WarpTo
    // returns or throws.
    ~OwnFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Not copyable, so two owners can never remove the same folder.
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The game's file for each script name the player loads, looked up once.
class ScriptFiles {
  public:
    explicit ScriptFiles(const GameSource& game) : game_(game) {}

    // Every script is looked up once through game_.Find, and a result that was not found is cached
    // too. last_ skips the map search when consecutive lines come from the same script. It stays
    // valid after later emplaces, because std::map nodes do not move.
    const GameFile& Of(const std::u16string& script) {
        if (last_ && script == lastName_) return *last_;
        auto it = files_.find(script);
        if (it == files_.end()) it = files_.emplace(script, game_.Find(script)).first;
        lastName_ = script;
        last_ = &it->second;
        return *last_;
    }

  private:
    const GameSource& game_;
    std::map<std::u16string, GameFile> files_;
    std::u16string lastName_;
    const GameFile* last_ = nullptr;
};

// Which lines of which files ran, by the files' own names.
class LineLog {
  public:
    // Negative indexes and empty names are ignored. The vector grows to index + 1, so index 9 on
    // an empty file gives ten entries with only the last one set.
    void Ran(const std::string& file, int index) {
        if (index < 0 || file.empty()) return;
        std::vector<bool>& lines = files_[file];
        if (lines.size() <= static_cast<size_t>(index)) lines.resize(index + 1);
        lines[index] = true;
    }

    // The line (from 1) nearest to line that ran; of two as near, the
    // later, where the scene goes on.
    std::optional<int> Nearest(const std::string& file, int line) const {
        const auto found = files_.find(file);
        if (found == files_.end()) return std::nullopt;
        const std::vector<bool>& lines = found->second;
        const int size = static_cast<int>(lines.size());
        const int index = line - 1;
        for (int d = 0; d <= std::max(index, size); ++d) {
            if (index + d < size && lines[index + d]) return index + d + 1;
            if (index - d >= 0 && index - d < size && lines[index - d]) return index - d + 1;
        }
        return std::nullopt;
    }

  private:
    std::map<std::string, std::vector<bool>> files_;
};

// Gives the same "FILE:LINE" shape that ParseWarpTarget reads.
std::string PlaceText(const std::string& file, int line) {
    return file + ":" + std::to_string(line);
}

// Example: {Yes, No} gives "Yes", "No". No entries give an empty string.
std::string Quoted(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) out += (out.empty() ? "\"" : ", \"") + e + "\"";
    return out;
}

// Joins the steps with " > ", the separator ParseRoute splits at. An empty route reads "no
// choice".
std::string RouteText(const std::vector<RouteStep>& steps) {
    std::string out;
    for (const RouteStep& s : steps) out += (out.empty() ? "\"" : " > \"") + s.text + "\"";
    return out.empty() ? "no choice" : out;
}

// The script the target names, found as the player finds game files: a
// file on disk by its place in the game folder, else a name as scripts
// name it (for a bound game, also the file-name part alone).
GameFile TargetFile(const GameSource& game, const std::string& file) {
    std::vector<std::u16string> names;
    std::error_code ec;
    // A path to an existing file of a folder game becomes its place relative to the app folder.
    // weakly_canonical resolves ".." and links on both sides before comparing.
    if (game.kind() == GameSource::Kind::Folder && fs::is_regular_file(file, ec)) {
        const fs::path folder = fs::weakly_canonical(game.paths().appFolder, ec);
        const fs::path inside = fs::weakly_canonical(file, ec).lexically_relative(folder);
        // An empty relative path, or one starting with "..", lies outside the game folder.
        if (inside.empty() || *inside.begin() == "..")
            throw WarpRefused(file + " is not in the game's folder " + folder.string());
        // generic_string uses '/' separators whatever the platform.
        names.push_back(Utf8ToUtf16(inside.generic_string()));
    } else {
        names.push_back(Utf8ToUtf16(file));
        const std::string base = fs::path(file).filename().string();
        // Otherwise the text is tried as given and then by its file name alone, so "scenes/a.txt"
        // also tries "a.txt". The first name found wins.
        if (!base.empty() && base != file) names.push_back(Utf8ToUtf16(base));
    }
    for (const std::u16string& name : names)
        if (GameFile found = game.Find(name); found.found) return found;
    throw WarpRefused(file + " is not a script of the game");
}

// One choice on the way: the entry the explorer took there, or the one the
// route given names.
struct Step {
    // Set for a route the explorer found, and then used as is. A route given leaves it empty, and
    // the step's given text is matched at the choice instead.
    std::optional<ChoiceAnswer> taken;
    RouteStep given;
};

// Both are thrown from inside the run to stop it. WarpTo catches them around RunToOutcome.
struct ReachedTarget : RunInterrupted {};
struct RouteMisfit : RunInterrupted {
    explicit RouteMisfit(std::string m) : message(std::move(m)) {}
    std::string message;
};

// The explorer's reader, playing one route: at each choice it takes the
// next step's entry. A choice with no step left stops the run as waiting.
class ReplayHost : public routes::RouteHost {
  public:
    ReplayHost(FontEngine& fonts, PictureDecoder& pictures, std::vector<Step> steps,
               const Player& player)
        : RouteHost(fonts, pictures), steps_(std::move(steps)), player_(player) {}

    // The line running, for messages.
    std::string here;
    // The place of a choice that came with no step left.
    std::optional<std::string> ranOutAt;
    // The entries taken, as the choices showed them.
    std::vector<std::string> taken;

    // A menu is prepared once per choice: only on a menu wait of a menu line with no answer yet,
    // no pending events and the condition still false. Its entries are the first ChoiceCount texts
    // that the player's choice state holds.
    void WaitUntil(WaitReason reason, const std::function<bool()>& condition) override {
        if (reason == WaitReason::Menu && lineChoice == ChoiceKind::Menu && !answer &&
            pendingEvents() == 0 && !condition()) {
            const ChoiceState& c = player_.choice;
            std::vector<std::u16string> entries;
            for (int i = 0; i < c.ChoiceCount && i < static_cast<int>(c.ChoiceTexts.size()); ++i)
                entries.push_back(c.ChoiceTexts[i]);
            Prepare(ChoiceKind::Menu, entries);
        }
        RouteHost::WaitUntil(reason, condition);
    }
    std::optional<int> ShowListDialog(const ListDialogRequest& request) override {
        // The list's entries come straight from the dialog request.
        if (lineChoice == ChoiceKind::List && !answer) Prepare(ChoiceKind::List, request.entries);
        return RouteHost::ShowListDialog(request);
    }
    std::optional<std::u16string> ShowTextEntry(const TextEntryRequest& request) override {
        // A text entry has no entries to show, so only the step's text matters.
        if (lineChoice == ChoiceKind::TextEntry && !answer) Prepare(ChoiceKind::TextEntry, {});
        return RouteHost::ShowTextEntry(request);
    }

  private:
    // Steps are consumed in order, one per prepared choice. With none left, the place is recorded
    // and answer stays unset.
    void Prepare(ChoiceKind kind, const std::vector<std::u16string>& entries) {
        if (next_ >= steps_.size()) {
            ranOutAt = here;
            return;
        }
        const Step& step = steps_[next_++];
        if (step.taken) {
            // An answer from the explorer is replayed unchanged.
            answer = *step.taken;
        } else if (kind == ChoiceKind::TextEntry) {
            answer = ChoiceAnswer{kind, 0, Utf8ToUtf16(step.given.text)};
        } else {
            answer = ChoiceAnswer{kind, Match(step.given, entries), {}};
        }
        // The entry's shown text is recorded, or at a text entry the typed text.
        taken.push_back(kind == ChoiceKind::TextEntry ? Utf16ToUtf8(answer->text)
                                                      : Utf16ToUtf8(entries.at(answer->index)));
    }

    // An exact text match comes first, and then an unquoted number from 1. With entries {2, 1} and
    // step 1, the text "1" matches index 1 before the number applies. With {Left, Right} and step
    // 2, the result is index 1. A quoted "2" matches only an entry whose text is 2.
    int Match(const RouteStep& step, const std::vector<std::u16string>& entries) const {
        std::vector<std::string> names;
        for (const std::u16string& e : entries) names.push_back(Utf16ToUtf8(e));
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == step.text) return static_cast<int>(i);
        int n = 0;
        const char* end = step.text.data() + step.text.size();
        const auto [stop, ec] = std::from_chars(step.text.data(), end, n);
        if (!step.quoted && ec == std::errc() && stop == end && n >= 1 &&
            n <= static_cast<int>(names.size()))
            return n - 1;
        throw RouteMisfit("the route given has no entry \"" + step.text + "\" at the choice at " +
                          here + " (its entries: " + Quoted(names) + ")");
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    const Player& player_;
};

// Unlike WriteSaveFiles, this leaves the other saves in the folder and only replaces files of the
// same name, throwing if one cannot be written.
void WriteSaves(const routes::SaveFiles& saves, const std::string& folder) {
    std::error_code ec;
    for (const auto& [name, bytes] : saves.files) {
        const fs::path path = fs::path(folder) / name;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
}

// A piece played from the warp's own Windows folder (a bound game's copy)
// is played from the same name in the folder the game goes on in.
void MoveMusic(std::vector<MediaDevice>& music, const std::string& from, const std::string& to) {
    // The trailing '/' keeps a folder like /tmp/ab from matching the prefix /tmp/a.
    const std::string prefix = from + "/";
    for (MediaDevice& d : music) {
        if (d.path.compare(0, prefix.size(), prefix) != 0) continue;
        const fs::path target = fs::path(to) / d.path.substr(prefix.size());
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(d.path, target, fs::copy_options::overwrite_existing, ec);
        if (ec) throw std::runtime_error("cannot copy the music to " + target.string());
        // The device now points at the copy, so Warp::music names a file that outlives the
        // temporary folder.
        d.path = target.string();
    }
}

}  // namespace

Warp WarpTo(const std::string& game, const WarpOptions& options, FontEngine& fonts,
            PictureDecoder& pictures) {
    const GameSource source = GameSource::Open(game);
    // The target is resolved before anything plays, so a wrong FILE is refused without a run.
    const GameFile target = TargetFile(source, options.target.file);
    const std::string targetText = PlaceText(target.name, options.target.line);
    ScriptFiles files(source);
    LineLog log;
    // index is 0-based and the target line is 1-based. The line-number test comes first, so the
    // script lookup happens only on matching lines.
    auto isTarget = [&](const std::u16string& script, int index) {
        if (index + 1 != options.target.line) return false;
        const GameFile& file = files.Of(script);
        return file.found && file.name == target.name;
    };

    // Declared before headless, so headless is destroyed first and the folder is removed after it.
    OwnFolder folder;
    HeadlessGame headless({game, options.firstScript, folder.path()}, fonts, pictures);
    Player& player = headless.player();

    std::vector<Step> steps;
    if (options.route) {
        for (const RouteStep& s : *options.route) steps.push_back({std::nullopt, s});
    } else {
        std::optional<std::vector<ChoiceAnswer>> found;
        routes::ExploreOptions explore;
        explore.enterTexts = options.enterTexts;
        explore.maxLines = options.maxLines;
        // Logs every line the explorer runs. Returning true at the first target line ends the
        // search, with found holding that route's answers.
        explore.stopAt = [&](const std::u16string& script, int index,
                             const std::vector<ChoiceAnswer>& route) {
            log.Ran(files.Of(script).name, index);
            if (!isTarget(script, index)) return false;
            found = route;
            return true;
        };
        const routes::RouteMap map =
            routes::ExploreRoutes(player, source, fonts, pictures, explore);
        if (!found) {
            const std::optional<int> nearest = log.Nearest(target.name, options.target.line);
            std::string message =
                nearest ? targetText +
                              " is not reached by any route; the nearest line a route "
                              "reaches is " +
                              PlaceText(target.name, *nearest)
                        : "no route runs a line of " + target.name;
            // A search cut short by a limit may have missed the line, so the reason is added to
            // the message.
            if (!map.cutReason.empty())
                message += " (the search stopped early: " + map.cutReason + ")";
            throw WarpRefused(message, nearest);
        }
        for (const ChoiceAnswer& a : *found) steps.push_back({a, {}});
    }

    // The route once more from the start on one host, so that the music the
    // host plays is the music the route started.
    Warp warp;
    // The host gets a copy of the steps and advances through them itself.
    ReplayHost host(fonts, pictures, steps, player);
    host.maxLines = options.maxLines;
    // Runs before each line: the line's choice kind is set before any of its waits, and here names
    // the line for messages.
    host.onLine = [&](int index, const std::u16string& line) {
        host.lineChoice = routes::ChoiceKindOfLine(line);
        const GameFile& file = files.Of(player.script.currentScript);
        log.Ran(file.name, index);
        host.here = PlaceText(
            file.name.empty() ? Utf16ToUtf8(player.script.currentScript) : file.name, index + 1);
        // Only loose files with a path are listed, each once. Files stored inside a bound game are
        // left out.
        if (file.found && !file.stored && !file.path.empty() &&
            std::find(warp.scriptPaths.begin(), warp.scriptPaths.end(), file.path) ==
                warp.scriptPaths.end())
            warp.scriptPaths.push_back(file.path);
        if (!isTarget(player.script.currentScript, index)) return;
        // The snapshot is taken before the target line runs, and the throw stops the run right
        // there.
        warp.state = player.Snapshot();
        warp.music = host.mediaDevices();
        throw ReachedTarget{};
    };
    player.BindHost(host);
    RunOutcome outcome;
    try {
        outcome = RunToOutcome([&] { player.RunGameWindow(); });
    } catch (const RouteMisfit& misfit) {
        throw WarpRefused(misfit.message);
    } catch (const ReachedTarget&) {
        warp.place = {target.name, options.target.line};
        warp.choices = host.taken;
        if (!options.windowsFolder.empty()) {
            // The saves are read from the temporary folder before it is removed on return.
            WriteSaves(routes::ReadSaveFiles(folder.path()), options.windowsFolder);
            MoveMusic(warp.music, folder.path(), options.windowsFolder);
        }
        return warp;
    }
    // Not reached: only a route given can miss (the one found reached it).
    const std::optional<int> nearest = log.Nearest(target.name, options.target.line);
    std::string message = targetText + " is not reached by the route given (" +
                          RouteText(options.route ? *options.route : std::vector<RouteStep>{}) +
                          ")";
    // Running out of steps is told apart from the game stopping on its own, whose ending
    // outcome.end names.
    if (host.ranOutAt)
        message += ": it has no entry left for the choice at " + *host.ranOutAt;
    else
        message += ": it stops at " + host.here + " (" + outcome.end + ")";
    if (nearest) message += "; the nearest line it reaches is " + PlaceText(target.name, *nearest);
    throw WarpRefused(message, nearest);
}

}  // namespace kobri::warp
