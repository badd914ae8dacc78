#pragma once
// Play from a line: runs a game headless on the virtual clock along the
// first route that reaches a script line (the route explorer's search), or
// along the route given, and hands back the player's state just before that
// line runs, as a reader who played there would have it: screen, flags,
// window size, and the music the host was playing. A window or a headless
// run goes on from there (Player::Restore on its own host, which adopts the
// music devices).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/media_commands.h"
#include "player/engine/player_state.h"
#include "tools/routes/route_map.h"
#include "tools/warp/warp_target.h"

namespace kobri {
class FontEngine;
class PictureDecoder;
}  // namespace kobri

namespace kobri::warp {

struct WarpOptions {
    WarpTarget target;
    // The texts typed at each text entry while a route is looked for, each
    // a branch of its own, as kobri-routes takes them; none: the dialog's
    // default text.
    std::vector<std::u16string> enterTexts;
    // The route to play, instead of looking for one.
    std::optional<std::vector<RouteStep>> route;
    // The first script, for a game started with another than its top.txt.
    std::optional<std::u16string> firstScript;
    // The Windows folder the game goes on in: the saves the route wrote are
    // written there (replacing saves of the same name, as playing there
    // would), and a music file the route plays from the Windows folder (a
    // bound game's) is copied there. Empty: nothing is written.
    std::string windowsFolder;
    // Lines one route may execute before it counts as endless.
    int64_t maxLines = 100'000;
};

struct Warp {
    // Just before the line runs: RunFromCurrentLine goes on with it.
    PlayerState state;
    // The music devices open there, each where it stood (paths in
    // windowsFolder when they were in the route's own).
    std::vector<MediaDevice> music;
    routes::Place place;               // the line, as the reports name it
    std::vector<std::string> choices;  // the entries taken on the way
    // The loose script files the route loaded, the line's own among them.
    std::vector<std::string> scriptPaths;
};

// The line cannot be warped to: FILE is no script of the game, no route
// reaches the line (nearestLine is then the closest line of the same script
// that one does, when there is one), or the route given does not fit.
class WarpRefused : public std::runtime_error {
  public:
    explicit WarpRefused(const std::string& message, std::optional<int> nearest = std::nullopt)
        : std::runtime_error(message), nearestLine(nearest) {}
    std::optional<int> nearestLine;
};

// Opens the game (a folder or a game program, as the tools open it) and
// plays to the line. Throws GameOpenError when the game cannot be opened
// and WarpRefused; runs in a Windows folder of its own, so that no save of
// a reader's is read or replaced on the way.
Warp WarpTo(const std::string& game, const WarpOptions& options, FontEngine& fonts,
            PictureDecoder& pictures);

}  // namespace kobri::warp
