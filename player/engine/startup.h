#pragma once
#include <cstdint>
#include <string>

namespace kobri {

class Player;
struct ResourcePaths;

// The text after the last "\" or "/" of a path (the whole text without
// either).
std::u16string FileNamePart(const std::u16string& path);

enum class StartChoice { Bound, LooseTop, CommandLine, Launcher };

struct StartupFacts {
    int64_t ownFileSize = -1;  // -1: own file missing or unreadable
    int64_t playerImageSize = 0;
    bool looseTopReadable = false;
    std::u16string commandLine;
};

struct StartupDecision {
    StartChoice choice = StartChoice::Launcher;
    int16_t boundMode = 0;
    std::u16string scriptName;  // empty for the launcher
};

// The launcher's decision: bound game, loose top.txt, command-line name or
// the launcher itself.
StartupDecision DecideStartup(const StartupFacts& facts);

// Looks at the own program file and AppFolder as the player does at start.
StartupFacts GatherStartupFacts(const ResourcePaths& paths, const std::u16string& commandLine);

// The name a game's saves are kept under: a bound game's program file name,
// else the name of the folder its loose files lie in (AppFolder). Empty for
// a folder without a name (the root).
std::string GameFolderName(const ResourcePaths& paths, int16_t boundMode);

}  // namespace kobri
