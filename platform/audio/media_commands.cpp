/*
 * Carries out the media-command language on an AudioBackend. Execute splits a command into words
 * with SplitMediaCommand, lowers the verb and alias, and checks the whole command's shape. Only
 * then does it look up the device in devices_, a map keyed by lower-case alias that owns each
 * opened MusicPiece along with its path. Devices and Adopt read that map out and rebuild it, so
 * music can move to another interpreter with its positions and playing state.
 */
#include "platform/audio/media_commands.h"

#include <charconv>
#include <vector>

namespace kobri {

namespace {

// Only ASCII letters are lowered; every other byte passes through unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Only the word is lowered, so the keyword must be given in lower case.
bool Is(const std::string& word, std::string_view keyword) {
    return Lower(word) == keyword;
}

MediaResult Fail(MediaError error) {
    return MediaResult{error, std::string()};
}

}  // namespace

// A quote opens a word only at its start; inside an unquoted word it is an ordinary character, so
// a"b c" gives a"b and c". Example: open "my song.mid" alias Bgm gives open, my song.mid, alias,
// Bgm, and "" gives an empty word.
bool SplitMediaCommand(std::string_view command, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < command.size()) {
        const char c = command[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '"') {
            const size_t close = command.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            words.emplace_back(command.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const size_t end = command.find_first_of(" \t", i);
        const size_t stop = end == std::string_view::npos ? command.size() : end;
        words.emplace_back(command.substr(i, stop - i));
        i = stop;
    }
    return true;
}

bool MediaCommandInterpreter::IsOpen(std::string_view alias) const {
    return devices_.count(Lower(alias)) != 0;
}

MediaResult MediaCommandInterpreter::Execute(std::string_view command) {
    std::vector<std::string> words;
    // An empty or all-blank command has no verb and fails as BadArgument.
    if (!SplitMediaCommand(command, words) || words.empty()) return Fail(MediaError::BadArgument);
    const std::string verb = Lower(words[0]);

    if (verb == "open") {
        // open PATH alias NAME: the path is one word, so a path with blanks
        // must come in quotes; unquoted, its second half is a stray word.
        if (words.size() != 4 || !Is(words[2], "alias") || words[1].empty())
            return Fail(words.size() > 4 ? MediaError::UnknownCommand : MediaError::BadArgument);
        // The alias is stored lowered, so BGM and bgm name one device, and a second open under
        // either fails with AliasTaken while the first stays open.
        const std::string alias = Lower(words[3]);
        if (devices_.count(alias)) return Fail(MediaError::AliasTaken);
        // The device is added only once the backend has opened the file, so a failed open leaves
        // the map unchanged.
        std::unique_ptr<MusicPiece> piece = backend_.OpenMusic(words[1]);
        if (!piece) return Fail(MediaError::CannotOpen);
        devices_.emplace(alias, Device{std::move(piece), words[1]});
        return {};
    }

    // Every other verb needs an alias, so a lone word fails here as BadArgument even when it is no
    // verb.
    if (words.size() < 2) return Fail(MediaError::BadArgument);
    const std::string alias = Lower(words[1]);
    const auto found = devices_.find(alias);
    const size_t extra = words.size() - 2;

    // Check the whole command before touching the device, so that a
    // malformed command changes nothing.
    if (verb == "play" || verb == "stop" || verb == "close") {
        if (extra != 0) return Fail(MediaError::UnknownCommand);
    } else if (verb == "seek") {
        if (extra != 2 || !Is(words[2], "to")) return Fail(MediaError::BadArgument);
    } else if (verb == "status") {
        if (extra != 1 || !(Is(words[2], "mode") || Is(words[2], "length")))
            return Fail(MediaError::BadArgument);
    } else if (verb == "set") {
        // Lengths and positions are always milliseconds here; the command
        // is accepted so that scripts written for that format run as is.
        if (extra != 3 || !Is(words[2], "time") || !Is(words[3], "format") ||
            !(Is(words[4], "milliseconds") || Is(words[4], "ms")))
            return Fail(MediaError::BadArgument);
    } else {
        return Fail(MediaError::UnknownCommand);
    }
    // This is tested after the shape, so "seek nosuch" reports BadArgument while "seek nosuch to
    // 5" reports NoSuchDevice.
    if (found == devices_.end()) return Fail(MediaError::NoSuchDevice);
    MusicPiece& piece = *found->second.piece;

    if (verb == "play") return piece.Play() ? MediaResult{} : Fail(MediaError::CannotPlay);
    if (verb == "stop") {
        piece.Stop();
        return {};
    }
    if (verb == "close") {
        // Erasing the entry destroys the MusicPiece it owns.
        devices_.erase(found);
        return {};
    }
    if (verb == "seek") {
        const std::string& to = words[3];
        int64_t ms = 0;
        // from_chars takes plain decimal digits: "1500" gives 1500, while "+5", "1.5", "5ms" or a
        // value too large for int64_t fail, and a negative is refused just below.
        const auto [end, ec] = std::from_chars(to.data(), to.data() + to.size(), ms);
        if (ec != std::errc() || end != to.data() + to.size() || ms < 0)
            return Fail(MediaError::BadArgument);
        return piece.Seek(ms) ? MediaResult{} : Fail(MediaError::CannotPlay);
    }
    if (verb == "status") {
        if (Is(words[2], "mode"))
            return {MediaError::None, piece.IsPlaying() ? "playing" : "stopped"};
        const int64_t length = piece.LengthMs();
        // A length the backend cannot tell (-1) is reported as "0".
        return {MediaError::None, std::to_string(length < 0 ? 0 : length)};
    }
    // Only "set" reaches this line, and it changes nothing.
    return {};  // set ... time format milliseconds
}

// This is not const because a piece's position and state are asked through non-const MusicPiece
// calls. The map's order gives the lowest alias first.
std::vector<MediaDevice> MediaCommandInterpreter::Devices() {
    std::vector<MediaDevice> out;
    for (auto& [alias, device] : devices_)
        out.push_back({alias, device.path, device.piece->PositionMs(), device.piece->IsPlaying()});
    return out;
}

void MediaCommandInterpreter::Adopt(const std::vector<MediaDevice>& devices) {
    devices_.clear();
    for (const MediaDevice& d : devices) {
        std::unique_ptr<MusicPiece> piece = backend_.OpenMusic(d.path);
        if (!piece) continue;
        // The seek comes before the play, so a piece that was playing goes on from its old
        // position rather than from the top.
        if (d.positionMs > 0) piece->Seek(d.positionMs);
        if (d.playing) piece->Play();
        // emplace leaves an alias already present untouched, so when two entries share an alias in
        // any letter case, the first one wins.
        devices_.emplace(Lower(d.alias), Device{std::move(piece), d.path});
    }
}

}  // namespace kobri
