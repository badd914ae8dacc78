#pragma once
// The interactive compile of the main window: its checks, then the engine
// that writes the game into the binder's own folder without yielding.

#include <string>
#include <vector>

namespace kobri::binder {

// What the interactive compile shows.
class CompileView {
  public:
    virtual ~CompileView() = default;
    // A message box with an OK button and the binder's title.
    virtual void ShowMessage(const std::string& text) = 0;
    // The progress bar before file k of n (0-based) is stored: a green
    // rectangle from 0 to k on a scale that runs from 0 to n - 1.
    virtual void ShowProgress(int k, int n) = 0;
};

// Where the interactive compile runs: the binder's folder, which holds
// KOBRI.lib and receives the game, unless an installed binder's folder
// cannot be written; the game then goes beside the first script.
struct CompilePlace {
    std::string appFolder;
    bool appFolderWritable = true;
};
CompilePlace PlaceOfCompile(const std::string& appFolder);

// The checks of the main window, then CompileList. list is the window's
// list and keeps the order the checks give it (the first script last).
// Returns true when the game was written completely; every failure has been
// shown by then.
bool CompileCommand(const CompilePlace& place, std::vector<std::string>& list,
                    const std::string& outputName, CompileView& view);

// Writes outputName from the list (first script last) into the binder's
// folder, or beside the first script, saying so, when that cannot be
// written. An old game of that name stays until the new one is complete.
bool CompileList(const CompilePlace& place, const std::vector<std::string>& list,
                 const std::string& outputName, CompileView& view);

// Builds the index for the list and discards it; a file that cannot be
// measured is reported.
void HeaderTest(const std::string& appFolder, const std::vector<std::string>& list,
                CompileView& view);

}  // namespace kobri::binder
