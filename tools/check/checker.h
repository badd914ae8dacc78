#pragma once
// The script checker's working state, shared by its parts: the scripts
// read so far, the findings, and the player whose variable expansion
// decides what a %...% reference is. Private to tools/check.

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fixed_font_engine.h"
#include "platform/picture_decoder.h"
#include "platform/test_host.h"
#include "player/engine/command_table.h"
#include "player/engine/player.h"
#include "tools/check/command_roles.h"
#include "tools/check/findings.h"
#include "tools/check/script_check.h"
#include "tools/game_files/game_source.h"

namespace kobri::check {

// A picture decoder for a player that never draws.
class NoPictures : public PictureDecoder {
  public:
    std::optional<Picture> Decode(std::span<const uint8_t>, std::string& error) override {
        error = "no pictures here";
        return std::nullopt;
    }
};

// The engine's own variable expansion on a player that never runs a line:
// a text that comes back changed holds a reference, one that fails holds a
// flag index outside the tables. What the values are does not matter.
class VariableProbe {
  public:
    VariableProbe();
    enum class Result { Plain, Variable, BadIndex };
    Result Look(const std::u16string& text);

  private:
    FixedFontEngine fonts_;
    NoPictures pictures_;
    TestHost host_{fonts_, pictures_};
    std::unique_ptr<Player> player_;
};

struct Script {
    std::string key;      // one entry per file, however its name was written
    std::string display;  // the FILE of its findings
    std::vector<std::u16string> lines;
    // The furthest line index a jump of the game lands on here (the next
    // line to run is the one after it).
    int furthestLanding = -2;
};

struct LineRef {
    size_t script = 0;
    int index = 0;  // 0-based; findings print index + 1
};

// A jump into a script that is read later: <File Change to's target.
struct PendingJump {
    LineRef from;
    size_t script = 0;
    double target = 0;
};

// An argument of a command line as the player will read it.
struct Argument {
    bool closed = true;     // it has its closing ":"
    bool variable = false;  // it holds a reference: its value is known only when it runs
    std::u16string written;        // as the line spells it
    std::u16string text;           // as the command gets it, when not variable
    std::optional<double> number;  // a numeric argument, when known and not out of range
};

class Checker {
  public:
    Checker(const GameSource& game, std::span<const OpenScript> open, VariableProbe& probe);
    // Throws GameOpenError when the first script cannot be read.
    std::vector<Finding> Run();

  private:
    // game_checker.cpp
    std::optional<size_t> AddScript(LineRef from, const GameFile& file);
    void CheckScript(size_t script, const std::string& bytes);
    void CheckEncoding(size_t script, const std::string& bytes);
    // Whether a script too long for its end sentinels can run past its
    // last line; after every jump has been checked.
    void CheckRoomForEnd(size_t script);
    // Every entry of a bound game's index: findings about the game program
    // as a whole (line 0).
    std::vector<Finding> CheckArchive() const;
    void Report(LineRef at, Severity severity, const char* kind, const std::string& message,
                std::optional<Suggestion> suggestion = std::nullopt);
    // The bytes of a script: an open script's unsaved ones, else the file's.
    std::string ReadScript(const GameFile& file);
    // Finds a file a command names and reports what is wrong with the name.
    std::optional<GameFile> LookUp(LineRef at, const std::u16string& name, const char* what);
    const std::vector<std::u16string>& FileNames();

    // line_checks.cpp
    void CheckLine(LineRef at);
    void CheckUnknownCommand(LineRef at, const std::u16string& line);
    void CheckCommand(LineRef at, const std::u16string& line, const CommandEntry& entry);
    // Whether the arguments are where the line seems to put them.
    bool CheckKeywordPlace(LineRef at, const std::u16string& line, const CommandEntry& entry);
    Argument ReadArgument(LineRef at, const std::u16string& line, const CommandEntry& entry,
                          int k, bool used);
    void CheckRole(LineRef at, const CommandEntry& entry, const std::vector<Argument>& args,
                   int k, ArgRole role);
    void CheckTextLabel(LineRef at, const std::u16string& line);

    // variable_checks.cpp
    void CheckReferences(LineRef at, const std::u16string& text, bool inArgument);

    // jump_checks.cpp
    void CheckJump(LineRef from, size_t script, double target, bool takenByLine);
    void CheckLoopEnd(LineRef at, double id);
    void CheckLoopStart(LineRef at, const std::u16string& line, double id);

    const GameSource& game_;
    std::span<const OpenScript> open_;
    std::map<std::string, std::string> openBytes_;  // by script key
    VariableProbe& probe_;
    // Where label jumps land and which lines answer them, by script and
    // label key: many jumps go to the same label, and each answer costs a
    // scan of the whole script.
    struct LabelScan {
        std::optional<int16_t> destination;
        std::vector<int> matches;
    };
    std::map<std::pair<size_t, std::u16string>, LabelScan> labelScans_;
    // The lines that answer label jumps, by script and by the four
    // characters they end in, found in one pass over each script.
    std::map<size_t, std::map<std::u16string, std::vector<int>>> labelLines_;
    const std::vector<int>& LabelLines(size_t script, const std::u16string& key);
    std::vector<Script> scripts_;
    std::map<std::string, size_t> scriptByKey_;
    std::vector<PendingJump> pending_;
    std::vector<Finding> findings_;
    std::vector<size_t> findingScript_;  // which script each finding belongs to
    std::optional<std::vector<std::u16string>> fileNames_;
    // The script the <File Change to being checked names, for its target.
    std::optional<size_t> namedScript_;
};

std::string Quote(std::u16string_view text);
std::string ArgumentName(const CommandEntry& entry, int k);

}  // namespace kobri::check
