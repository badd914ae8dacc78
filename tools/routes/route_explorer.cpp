#include "tools/routes/route_explorer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "player/engine/script_store.h"
#include "tools/headless/headless_game.h"
#include "tools/routes/route_coverage.h"
#include "tools/routes/route_host.h"
#include "tools/routes/save_files.h"

namespace kobri::routes {

namespace {

int64_t SteadyClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What makes two visits of a choice point the same: where it is, every
// flag, and the save files a later <Load could read, since a load puts
// their flags back. Doubles compare by their bits, so that NaN meets
// itself.
struct StateKey {
    std::u16string script;
    int line = 0;
    FlagState flags;
    SaveFiles saves;

    bool operator==(const StateKey& o) const {
        return line == o.line && script == o.script &&
               std::memcmp(flags.Flag.data(), o.flags.Flag.data(), sizeof flags.Flag) == 0 &&
               flags.StrFlag == o.flags.StrFlag && saves.files == o.saves.files;
    }
};

struct StateKeyHash {
    size_t operator()(const StateKey& k) const {
        // FNV-1a over the key's bytes.
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](const void* data, size_t size) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
        };
        mix(k.script.data(), k.script.size() * sizeof(char16_t));
        mix(&k.line, sizeof k.line);
        mix(k.flags.Flag.data(), sizeof k.flags.Flag);
        for (const std::u16string& s : k.flags.StrFlag) {
            mix(s.data(), s.size() * sizeof(char16_t));
            mix("|", 1);
        }
        // A name and its bytes, each with its length, so that no two lists
        // run together alike.
        for (const auto& [name, bytes] : k.saves.files) {
            const size_t sizes[] = {name.size(), bytes.size()};
            mix(sizes, sizeof sizes);
            mix(name.data(), name.size());
            mix(bytes.data(), bytes.size());
        }
        return static_cast<size_t>(h);
    }
};

// The part of a dialog's text that says what went wrong: the error dialog
// puts a fixed first line before it.
std::string DialogMessage(const std::u16string& text) {
    std::u16string rest = text;
    const size_t br = rest.find(u"\r\n");
    if (br != std::u16string::npos && br + 2 < rest.size()) rest = rest.substr(br + 2);
    for (char16_t& c : rest)
        if (c == u'\r' || c == u'\n') c = u' ';
    return Utf16ToUtf8(rest);
}

// The wait's name as a sentence says it ("page wait", "message box").
std::string WaitTitle(WaitReason reason) {
    std::string title = WaitName(reason);
    std::replace(title.begin(), title.end(), '-', ' ');
    return title;
}

constexpr int64_t kProgressDuringStretchMs = 1000;

// Thrown from the line hook when a route reaches a choice point in a state
// already explored: the rest of the stretch is known.
struct ReachedKnownState : RunInterrupted {
    explicit ReachedKnownState(int n) : node(n) {}
    int node;
};

// Thrown from the line hook when the caller's stopAt asks for the end.
struct StopRequested : RunInterrupted {};

class Explorer {
  public:
    Explorer(Player& player, const GameSource& game, FontEngine& fonts, PictureDecoder& pictures,
             const ExploreOptions& options)
        : player_(player),
          home_(player.host()),
          fonts_(fonts),
          pictures_(pictures),
          options_(options),
          coverage_(game),
          clock_(options.realClockMs ? options.realClockMs : SteadyClockMs) {}

    RouteMap Run();

  private:
    // The state at a choice line, before it ran (its saves in the key), and
    // what the route had used and passed up to there.
    struct Snapshot {
        PlayerState state;
        StateKey key;
        int64_t lines = 0;
        int64_t gameMs = 0;
        std::vector<MissedLabel> missed;
    };
    struct Frame {
        int node = 0;
        std::shared_ptr<const Snapshot> snapshot;
        std::vector<std::string> choices;   // the route up to this choice point
        std::vector<ChoiceAnswer> answers;  // the same as the entries taken
        std::vector<std::u16string> texts;  // a text entry's answers
        size_t next = 0;                    // the entry to play next
    };

    // Plays from the start (no frame) or from an entry of a choice point
    // until the next choice point or an ending.
    void RunStretch(const Frame* from, int entry);
    void OnLine(RouteHost& host, int index, const std::u16string& line);
    // Takes note of a jump to a missing label that the last line asked for.
    void NoteMissedLabel();
    void AddEnding(const NodeRef& from, int entry, std::vector<std::string> choices,
                   EndingNode ending);
    void AddChoicePoint(const NodeRef& from, int entry, std::vector<std::string> choices,
                        RouteHost& host);
    // Leaves the entries not yet played unexplored.
    void Cut(const std::string& reason);
    // The choice points from which no route ends: each gets a route of its
    // own that ends there in an endless loop.
    void AddEndlessLoops();
    EndingNode EndingOf(const RunOutcome& outcome, const RouteHost& host);
    Place HerePlace();
    int64_t ElapsedMs() const { return clock_() - started_; }
    std::string TimeLimitReason() const {
        return std::to_string(options_.maxRealMs / 1000) + " s of real time (--time-limit)";
    }
    bool OutOfTotalTime() const {
        return options_.maxRealMs > 0 && ElapsedMs() >= options_.maxRealMs;
    }
    void TellProgress();

    Player& player_;
    Host& home_;
    FontEngine& fonts_;
    PictureDecoder& pictures_;
    const ExploreOptions& options_;
    Coverage coverage_;
    PlayerState pristine_;

    std::function<int64_t()> clock_;
    int64_t started_ = 0;
    int64_t nextProgressMs_ = 0;

    RouteMap map_;
    std::vector<Frame> stack_;
    std::unordered_map<StateKey, int, StateKeyHash> known_;
    std::map<std::tuple<Ending, std::string, int, std::string>, int> endingIndex_;
    // Per choice point: the node whose entry first reached it, and the
    // choices of that route; whether some of its entries were never played.
    std::vector<NodeRef> reachedFrom_;
    std::vector<std::vector<std::string>> reachedBy_;
    std::vector<std::vector<MissedLabel>> reachedPast_;  // missing labels on the way
    std::vector<bool> open_;

    // The stretch being played.
    bool resumed_ = false;
    bool firstLine_ = false;
    std::u16string lastScript_;
    int lastLine_ = -1;
    bool anyLine_ = false;
    std::shared_ptr<Snapshot> pending_;
    int64_t usedLines_ = 0, usedGameMs_ = 0;
    std::vector<ChoiceAnswer> route_;  // the entries taken to get here
    bool stopped_ = false;             // stopAt asked for the end
    std::vector<MissedLabel> missed_;
};

RouteMap Explorer::Run() {
    started_ = clock_();
    pristine_ = player_.Snapshot();
    RunStretch(nullptr, -1);
    TellProgress();
    while (!stack_.empty() && !stopped_) {
        Frame& top = stack_.back();
        const ChoicePoint& point = map_.choicePoints[top.node];
        if (top.next >= point.entries.size()) {
            stack_.pop_back();
            continue;
        }
        if (static_cast<int64_t>(map_.routes.size()) >= options_.maxRoutes) {
            Cut(std::to_string(options_.maxRoutes) + " routes played (--max-routes)");
            break;
        }
        if (OutOfTotalTime()) {
            Cut(TimeLimitReason());
            break;
        }
        const int entry = static_cast<int>(top.next++);
        // The stretch may push frames; it works on a copy of this one.
        const Frame from = top;
        RunStretch(&from, entry);
        TellProgress();
    }
    stack_.clear();
    // A search stopped on request has not seen enough to call a loop endless.
    if (!stopped_) AddEndlessLoops();
    player_.BindHost(home_);
    player_.Restore(pristine_);
    WriteSaveFiles(player_.WindowsFolder(), SaveFiles{});
    map_.uncovered = coverage_.Uncovered();
    return std::move(map_);
}

void Explorer::Cut(const std::string& reason) {
    if (map_.cutReason.empty()) map_.cutReason = reason;
    for (const Frame& f : stack_) {
        const size_t left = map_.choicePoints[f.node].entries.size() - f.next;
        map_.unexplored += static_cast<int>(left);
        if (left > 0) open_[f.node] = true;
    }
}

void Explorer::TellProgress() {
    if (!options_.onProgress) return;
    ExploreProgress p;
    p.routes = static_cast<int64_t>(map_.routes.size());
    p.choicePoints = static_cast<int64_t>(map_.choicePoints.size());
    for (const Frame& f : stack_)
        if (f.next < map_.choicePoints[f.node].entries.size()) ++p.openChoicePoints;
    p.elapsedMs = ElapsedMs();
    nextProgressMs_ = p.elapsedMs + kProgressDuringStretchMs;
    options_.onProgress(p);
}

void Explorer::AddEndlessLoops() {
    // A choice point can end when one of its entries leads to an ending, or
    // to a choice point that can end, or was never played (it might). The
    // rest go round among themselves for ever.
    const size_t count = map_.choicePoints.size();
    std::vector<bool> canEnd(open_.begin(), open_.end());
    std::vector<std::vector<int>> leadingHere(count);
    std::vector<int> todo;
    for (size_t i = 0; i < count; ++i)
        if (canEnd[i]) todo.push_back(static_cast<int>(i));
    for (const Edge& e : map_.edges) {
        if (e.from.kind != NodeRef::Kind::Choice) continue;
        if (e.to.kind == NodeRef::Kind::Ending && !canEnd[e.from.index]) {
            canEnd[e.from.index] = true;
            todo.push_back(e.from.index);
        } else if (e.to.kind == NodeRef::Kind::Choice) {
            leadingHere[e.to.index].push_back(e.from.index);
        }
    }
    while (!todo.empty()) {
        const int node = todo.back();
        todo.pop_back();
        for (const int before : leadingHere[node])
            if (!canEnd[before]) {
                canEnd[before] = true;
                todo.push_back(before);
            }
    }
    // One route for each way into such a loop: a choice point first reached
    // from the start or from one that can end. Routes that join it later are
    // listed as merged.
    for (size_t i = 0; i < count; ++i) {
        const NodeRef& from = reachedFrom_[i];
        if (canEnd[i] || (from.kind == NodeRef::Kind::Choice && !canEnd[from.index])) continue;
        missed_ = reachedPast_[i];
        AddEnding({NodeRef::Kind::Choice, static_cast<int>(i)}, -1, reachedBy_[i],
                  {Ending::Loop, map_.choicePoints[i].place,
                   "no route from this choice ever ends: every entry leads back to a choice "
                   "already played (an endless loop)"});
    }
}

void Explorer::RunStretch(const Frame* from, int entry) {
    RouteHost host(fonts_, pictures_);
    usedLines_ = from ? from->snapshot->lines : 0;
    usedGameMs_ = from ? from->snapshot->gameMs : 0;
    missed_ = from ? from->snapshot->missed : std::vector<MissedLabel>{};
    host.maxLines = std::max<int64_t>(0, options_.maxLines - usedLines_);
    host.timeoutMs = std::max<int64_t>(0, options_.maxGameTimeMs - usedGameMs_);
    const int64_t deadline = clock_() + options_.maxRealMsPerStretch;
    host.outOfRealTime = [&, deadline] {
        const int64_t now = clock_();
        // A long stretch tells how far it has come too, once a second.
        if (options_.onProgress && now - started_ >= nextProgressMs_) TellProgress();
        return now >= deadline || OutOfTotalTime();
    };
    host.onLine = [&](int index, const std::u16string& line) { OnLine(host, index, line); };

    std::vector<std::string> choices;
    NodeRef origin;
    route_.clear();
    if (from) {
        origin = {NodeRef::Kind::Choice, from->node};
        const ChoicePoint& point = map_.choicePoints[from->node];
        choices = from->choices;
        choices.push_back(point.entries[entry]);
        ChoiceAnswer answer{point.kind, entry, {}};
        if (point.kind == ChoiceKind::TextEntry) answer.text = from->texts[entry];
        host.answer = answer;
        route_ = from->answers;
        route_.push_back(std::move(answer));
    }

    resumed_ = from != nullptr;
    firstLine_ = true;
    anyLine_ = false;
    pending_.reset();
    // The host first: restoring shows the state on the player's host.
    player_.BindHost(host);
    player_.Restore(from ? from->snapshot->state : pristine_);
    WriteSaveFiles(player_.WindowsFolder(), from ? from->snapshot->key.saves : SaveFiles{});

    RunOutcome outcome;
    try {
        outcome = RunToOutcome([&] {
            if (from)
                RunFromCurrentLine(player_);
            else
                player_.RunGameWindow();
        });
    } catch (const ReachedKnownState& known) {
        map_.edges.push_back({origin, entry, {NodeRef::Kind::Choice, known.node}});
        map_.merges.push_back({std::move(choices), known.node, std::move(missed_)});
        return;
    } catch (const StopRequested&) {
        stopped_ = true;
        return;
    } catch (const std::exception& e) {
        // A fault of the player, not of the script; the other routes go on.
        NoteMissedLabel();
        AddEnding(origin, entry, std::move(choices),
                  {Ending::Error, HerePlace(), std::string("the player failed: ") + e.what()});
        return;
    }
    NoteMissedLabel();
    if (outcome.end == "timeout" && OutOfTotalTime()) {
        // Not an ending of the game: the exploration ran out of time while
        // this entry was played. The entries still waiting are left too.
        ++map_.unexplored;
        if (from) open_[from->node] = true;
        if (map_.cutReason.empty()) map_.cutReason = TimeLimitReason();
        return;
    }
    if (host.choiceStop && pending_ && anyLine_ && lastLine_ == pending_->key.line &&
        lastScript_ == pending_->key.script) {
        if (static_cast<int>(choices.size()) >= options_.maxChoices) {
            AddEnding(origin, entry, std::move(choices),
                      {Ending::Limit, HerePlace(),
                       std::to_string(options_.maxChoices) +
                           " choices on one route without an ending (an endless loop?)"});
            return;
        }
        AddChoicePoint(origin, entry, std::move(choices), host);
        return;
    }
    AddEnding(origin, entry, std::move(choices), EndingOf(outcome, host));
}

void Explorer::NoteMissedLabel() {
    if (!player_.script.missedLabel) return;
    const MissedLabel missed{HerePlace(),
                             Utf16ToUtf8(PlainNumberText(*player_.script.missedLabel))};
    player_.script.missedLabel.reset();
    if (std::find(missed_.begin(), missed_.end(), missed) == missed_.end())
        missed_.push_back(missed);
}

void Explorer::OnLine(RouteHost& host, int index, const std::u16string& line) {
    // The line before this one, or an event while it ran, asked for it.
    NoteMissedLabel();
    const std::u16string& script = player_.script.currentScript;
    coverage_.Executed(script, index);
    if (lastScript_ != script) lastScript_ = script;
    lastLine_ = index;
    anyLine_ = true;
    const std::optional<ChoiceKind> kind = ChoiceKindOfLine(line);
    host.lineChoice = kind;
    // A resumed stretch starts with the choice line it was resumed for.
    if (std::exchange(firstLine_, false) && resumed_) return;
    if (options_.stopAt && options_.stopAt(script, index, route_)) throw StopRequested{};
    if (!kind) return;
    StateKey key{script, index, player_.flags, ReadSaveFiles(player_.WindowsFolder())};
    if (const auto known = known_.find(key); known != known_.end())
        throw ReachedKnownState(known->second);
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->state = player_.Snapshot();
    snapshot->key = std::move(key);
    // The choice line runs again when the route goes on from here.
    snapshot->lines = usedLines_ + host.linesExecuted() - 1;
    snapshot->gameMs = usedGameMs_ + host.now();
    snapshot->missed = missed_;
    pending_ = std::move(snapshot);
}

void Explorer::AddChoicePoint(const NodeRef& from, int entry, std::vector<std::string> choices,
                              RouteHost& host) {
    ChoicePoint point;
    point.kind = *host.choiceStop;
    point.place = coverage_.PlaceOf(pending_->key.script, pending_->key.line);
    Frame frame;
    switch (point.kind) {
        case ChoiceKind::List:
            for (const std::u16string& e : host.dialogs().back().entries)
                point.entries.push_back(Utf16ToUtf8(e));
            break;
        case ChoiceKind::Menu: {
            const ChoiceState& c = player_.choice;
            for (int i = 0; i < c.ChoiceCount && i < static_cast<int>(c.ChoiceTexts.size()); ++i)
                point.entries.push_back(Utf16ToUtf8(c.ChoiceTexts[i]));
            break;
        }
        case ChoiceKind::TextEntry:
            frame.texts = options_.enterTexts;
            if (frame.texts.empty()) frame.texts.push_back(host.dialogs().back().defaultText);
            for (const std::u16string& t : frame.texts) point.entries.push_back(Utf16ToUtf8(t));
            break;
    }
    const int node = static_cast<int>(map_.choicePoints.size());
    map_.choicePoints.push_back(std::move(point));
    map_.edges.push_back({from, entry, {NodeRef::Kind::Choice, node}});
    reachedFrom_.push_back(from);
    reachedBy_.push_back(choices);
    reachedPast_.push_back(pending_->missed);
    open_.push_back(false);
    known_.emplace(pending_->key, node);
    frame.node = node;
    frame.snapshot = std::move(pending_);
    frame.choices = std::move(choices);
    frame.answers = route_;
    stack_.push_back(std::move(frame));
}

void Explorer::AddEnding(const NodeRef& from, int entry, std::vector<std::string> choices,
                         EndingNode ending) {
    const auto key = std::make_tuple(ending.ending, ending.place.file, ending.place.line,
                                     ending.message);
    auto [it, added] = endingIndex_.emplace(key, static_cast<int>(map_.endings.size()));
    if (added) map_.endings.push_back(std::move(ending));
    map_.edges.push_back({from, entry, {NodeRef::Kind::Ending, it->second}});
    map_.routes.push_back({std::move(choices), it->second, std::move(missed_)});
    missed_.clear();
}

Place Explorer::HerePlace() {
    if (!anyLine_) return {};
    return coverage_.PlaceOf(lastScript_, lastLine_);
}

EndingNode Explorer::EndingOf(const RunOutcome& outcome, const RouteHost& host) {
    EndingNode e;
    e.place = HerePlace();
    if (outcome.end == "end") {
        e.ending = Ending::End;
    } else if (outcome.end == "closed") {
        e.ending = Ending::Closed;
    } else if (outcome.end == "abort") {
        e.ending = Ending::Error;
        e.message = host.errorText ? DialogMessage(*host.errorText) : "the program was aborted";
    } else if (outcome.end == "failed") {
        // The first script could not be loaded; no line ran.
        e.ending = Ending::Error;
        e.message = DialogMessage(host.lastMessage);
        if (!anyLine_) e.place = {coverage_.PlaceOf(player_.startup.scriptName, 0).file, 0};
    } else if (outcome.end == "idle") {
        e.ending = Ending::Waiting;
        e.message = "execution ran past the last line of the script table; the window stays open";
    } else if (outcome.end == "timeout") {
        e.ending = Ending::Limit;
        if (host.maxLines >= 0 && host.linesExecuted() > host.maxLines)
            e.message = std::to_string(options_.maxLines) +
                        " lines executed without an ending (an endless loop?)";
        else if (host.timeoutMs >= 0 && host.now() > host.timeoutMs)
            e.message = std::to_string(options_.maxGameTimeMs / 1000) +
                        " s of game time without an ending";
        else
            e.message = std::to_string(options_.maxRealMsPerStretch / 1000) +
                        " s of real time between two choices";
    } else {
        // A wait that the reader's input did not end.
        e.ending = Ending::Waiting;
        e.message = outcome.wait ? std::string("no reader input ends this ") +
                                       WaitTitle(*outcome.wait)
                                 : outcome.message;
    }
    return e;
}

}  // namespace

RouteMap ExploreRoutes(Player& player, const GameSource& game, FontEngine& fonts,
                       PictureDecoder& pictures, const ExploreOptions& options) {
    return Explorer(player, game, fonts, pictures, options).Run();
}

}  // namespace kobri::routes
