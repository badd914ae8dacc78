/*
 * Decides which script a game starts with and starts it. GatherStartupFacts looks at the player's
 * own program file, a readable top.txt in AppFolder and the command line. DecideStartup turns
 * those facts into a choice and a script name. RunGameWindow sets up the window, loads
 * startup.scriptName and runs it, ending the program when that first load fails.
 */
#include "player/engine/startup.h"

#include <sys/stat.h>

#include <fstream>

#include "archive/bound_format.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "player/engine/dispatcher.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"
#include "player/engine/shutdown.h"
#include "player/graphics/window_size.h"
#include "player/sound/music.h"

namespace kobri {

std::u16string FileNamePart(const std::u16string& path) {
    // The command line comes from a shell, a file manager or a desktop file,
    // which name files with "/"; "\" keeps its Windows meaning.
    const size_t slash = path.find_last_of(u"\\/");
    // Either separator counts, whichever comes last: "a/b\c.txt" gives "c.txt". A path ending in a
    // separator gives an empty name.
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

StartupDecision DecideStartup(const StartupFacts& facts) {
    StartupDecision d;
    // The first test keeps a missing own file (-1) from counting as bound. The branches rank bound
    // first, then a loose top.txt, then the command line. When none applies, the default decision
    // stays: the launcher, boundMode 0 and an empty name.
    if (facts.ownFileSize >= 0 && facts.ownFileSize >= BoundThresholdFor(facts.playerImageSize)) {
        d.choice = StartChoice::Bound;
        d.boundMode = 1;
        d.scriptName = u"TOP.txt";
    } else if (facts.looseTopReadable) {
        d.choice = StartChoice::LooseTop;
        d.scriptName = u"Top.txt";
    } else if (!facts.commandLine.empty()) {
        d.choice = StartChoice::CommandLine;
        d.scriptName = FileNamePart(facts.commandLine);
    }
    return d;
}

StartupFacts GatherStartupFacts(const ResourcePaths& paths, const std::u16string& commandLine) {
    StartupFacts facts;
    facts.playerImageSize = paths.playerImageSize;
    struct stat st;
    // When stat fails, ownFileSize keeps -1, which DecideStartup never takes as bound.
    if (!paths.ownProgramFile.empty() && stat(paths.ownProgramFile.c_str(), &st) == 0)
        facts.ownFileSize = st.st_size;
    const std::string top = ResolvePath(paths.appFolder, "top.txt");
    // The file must be a regular file and must also open for reading; a folder named top.txt does
    // not count.
    facts.looseTopReadable = IsRegularFile(top) && std::ifstream(top, std::ios::binary).good();
    facts.commandLine = commandLine;
    return facts;
}

std::string GameFolderName(const ResourcePaths& paths, int16_t boundMode) {
    // Only "/" is searched, so "/games/foo" gives "foo", a path without "/" comes back whole, and
    // "/" alone gives an empty name.
    const std::string& path = boundMode == 1 ? paths.ownProgramFile : paths.appFolder;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Player::RunGameWindow() {
    // The music timer runs from the window's creation on.
    SetTimer1(*this, true);
    ChangeWindowSize(*this, 639, 479);
    try {
        // EndProgram never returns, so RunScript is reached only after a successful load.
        LoadScript(*this, startup.scriptName, 1);
    } catch (const ScriptError& error) {
        MessageRequest request;
        request.text = u"最初のスクリプトを読み込めませんでした。\r\n" + Utf8ToUtf16(error.what());
        request.title = u"KOBRI Kernel";
        host().ShowMessage(request);
        EndProgram(*this, EndReason::Failed);
    }
    RunScript(*this);
}

}  // namespace kobri
