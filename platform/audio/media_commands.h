#pragma once
// A media-command interpreter: the small command language the player uses to
// drive its background music ("open PATH alias ID1", "play ID1",
// "status ID1 mode" ...), carried out on an AudioBackend.
//
// Devices are named by their alias (letter case ignored). Opening under an
// alias that is taken fails and leaves the open device alone; a command on an
// alias that is not open fails. Failures never throw: the caller looks at
// the result or, as the player does, ignores it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace kobri {

enum class MediaError {
    None,
    UnknownCommand,  // not a command of this language, or stray words
    BadArgument,     // a command word with a missing or malformed value
    NoSuchDevice,    // the alias names no open device
    AliasTaken,      // "open" under an alias that is already open
    CannotOpen,      // the file cannot be read or played
    CannotPlay,      // the device refused to play or seek
};

// An open device as it stands: enough to open it again elsewhere, at the
// same place. Lowest alias first.
struct MediaDevice {
    std::string alias;  // in lower case
    std::string path;   // as it was opened
    int64_t positionMs = 0;
    bool playing = false;
    bool operator==(const MediaDevice&) const = default;
};

struct MediaResult {
    MediaError error = MediaError::None;
    std::string reply;  // "" when the command has no reply or failed
    bool ok() const { return error == MediaError::None; }
};

class MediaCommandInterpreter {
  public:
    explicit MediaCommandInterpreter(AudioBackend& backend) : backend_(backend) {}

    MediaResult Execute(std::string_view command);
    // The reply text alone, "" when there is none or the command failed.
    std::string Send(std::string_view command) { return Execute(command).reply; }

    bool IsOpen(std::string_view alias) const;
    bool AnyOpen() const { return !devices_.empty(); }

    // The open devices and where each stands. The music of a game carried
    // from one host to another goes with them (Adopt on the other side).
    std::vector<MediaDevice> Devices();
    // Closes every open device and opens these instead, each at its
    // position, playing if it was. A file that cannot be opened here is
    // left out, as an open command that fails would leave it.
    void Adopt(const std::vector<MediaDevice>& devices);

  private:
    struct Device {
        std::unique_ptr<MusicPiece> piece;
        std::string path;
    };
    // Aliases are kept in lower case so that lookups ignore letter case.
    std::map<std::string, Device> devices_;
    AudioBackend& backend_;
};

// Splits a command into words at blanks and tabs; a word in double quotes
// may hold blanks (the quotes are dropped). False on an unclosed quote.
bool SplitMediaCommand(std::string_view command, std::vector<std::string>& words);

}  // namespace kobri
