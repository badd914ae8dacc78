#pragma once
#include <cstdint>
#include <string>

namespace kobri {

// Where the game's files come from.
struct ResourcePaths {
    std::string appFolder;       // AppFolder(): folder of the running program
    std::string windowsFolder;   // WindowsFolder(): the game's saves
    // The run's own folder for its temporary files (a RunFolder inside the
    // Windows folder), so that runs sharing a Windows folder never meet.
    std::string tempFolder;
    // Where every game kept its saves before each had a folder of its own:
    // <Load looks there for a name the game's own folder lacks. Empty: none.
    std::string sharedSaveFolder;
    std::string ownProgramFile;  // the program file that may carry an archive
    // S, the size of the player image inside ownProgramFile; ScanStart and
    // the bound-mode threshold derive from it.
    int64_t playerImageSize = 0;
};

// The archive index read from the own program file, kept for the run.
struct ResourceState {
    std::string IndexText;
    int64_t DataStart = 0;
    double FoundEntrySize = 0;
    // The index is looked for once per run; a program file without a usable
    // archive is not scanned again at every fetch.
    bool indexLookedFor = false;
    bool archiveDamaged = false;     // a begin marker without an end marker after it
    bool lastLookupDamaged = false;  // the last lookup met a number it cannot read
};

}  // namespace kobri
