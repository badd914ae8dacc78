#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/audio/media_length.h"

namespace kobri {

namespace {

// Sound effects have this one channel; music has the mixer's music stream.
constexpr int kEffectChannel = 0;

// Where Debian's packages put a General MIDI SoundFont (timgm6mb-soundfont
// first, then whichever the alternatives system points at).
const char* const kSoundFontCandidates[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

class SdlAudio;

class SdlMusicPiece : public MusicPiece {
  public:
    SdlMusicPiece(SdlAudio& audio, std::string bytes, Mix_Music* music, int64_t length)
        : audio_(audio), bytes_(std::move(bytes)), music_(music), length_(length) {}
    ~SdlMusicPiece() override;

    bool Play() override;
    void Stop() override;
    bool Seek(int64_t ms) override;
    bool IsPlaying() override;
    int64_t LengthMs() override { return length_; }
    int64_t PositionMs() override {
        const int64_t at = Position();
        return length_ >= 0 ? std::min(at, length_) : at;
    }

  private:
    // Whether the mixer's music stream holds this piece (playing or paused).
    bool OnStream() const;
    int64_t Position() const;
    // FluidSynth goes on reporting a MIDI piece as playing for seconds of
    // silence after its last note; the piece ends with its last event, so
    // that looped music restarts without a gap.
    bool PastEnd() const { return length_ >= 0 && Position() >= length_; }

    SdlAudio& audio_;
    std::string bytes_;  // the file; the mixer reads it from memory
    Mix_Music* music_;
    int64_t length_;
    bool started_ = false;       // played since the last seek
    bool running_ = false;       // not stopped by a command since it started
    int64_t position_ = 0;       // where the piece was when it last started or stopped
    uint64_t runningSince_ = 0;  // SDL ticks at that moment
};

class SdlAudio : public AudioBackend {
  public:
    explicit SdlAudio(EffectWait wait) : wait_(std::move(wait)) {}
    ~SdlAudio() override;

    std::unique_ptr<MusicPiece> OpenMusic(const std::string& path) override;
    bool PlayEffect(const std::string& path, EffectMode mode) override;
    void StopEffect() override;

    // The piece that last started on the music stream.
    const SdlMusicPiece* streamOwner = nullptr;

  private:
    bool EnsureOpen();
    void Wait(uint32_t milliseconds) const {
        if (wait_)
            wait_(milliseconds);
        else
            SDL_Delay(milliseconds);
    }

    EffectWait wait_;
    enum class State { Untried, Open, Failed } state_ = State::Untried;
    Mix_Chunk* effect_ = nullptr;
};

SdlMusicPiece::~SdlMusicPiece() {
    if (OnStream()) Mix_HaltMusic();
    if (audio_.streamOwner == this) audio_.streamOwner = nullptr;
    Mix_FreeMusic(music_);
}

bool SdlMusicPiece::OnStream() const {
    return audio_.streamOwner == this && Mix_PlayingMusic();
}

int64_t SdlMusicPiece::Position() const {
    if (!running_) return position_;
    return position_ + static_cast<int64_t>(SDL_GetTicks64() - runningSince_);
}

bool SdlMusicPiece::Play() {
    if (OnStream()) {
        if (PastEnd() || !Mix_PausedMusic()) return true;
        Mix_ResumeMusic();
        running_ = true;
        runningSince_ = SDL_GetTicks64();
        return true;
    }
    // Played to its end (and not sought back): it stays at the end.
    if (started_ && audio_.streamOwner == this) return true;
    if (Mix_PlayMusic(music_, 0) != 0) return false;
    audio_.streamOwner = this;
    started_ = true;
    running_ = true;
    runningSince_ = SDL_GetTicks64();
    // Formats that cannot seek (MIDI among them) start from the top.
    if (position_ > 0 && Mix_SetMusicPosition(static_cast<double>(position_) / 1000.0) != 0)
        position_ = 0;
    return true;
}

void SdlMusicPiece::Stop() {
    // Paused rather than halted, so that a later play goes on from here.
    if (!OnStream() || Mix_PausedMusic()) return;
    position_ = Position();
    running_ = false;
    Mix_PauseMusic();
}

bool SdlMusicPiece::Seek(int64_t ms) {
    if (OnStream()) Mix_HaltMusic();
    if (audio_.streamOwner == this) audio_.streamOwner = nullptr;
    started_ = false;
    running_ = false;
    position_ = length_ >= 0 ? std::min(ms, length_) : ms;
    return true;
}

bool SdlMusicPiece::IsPlaying() {
    return OnStream() && !Mix_PausedMusic() && !PastEnd();
}

SdlAudio::~SdlAudio() {
    if (state_ != State::Open) return;
    StopEffect();
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::EnsureOpen() {
    if (state_ != State::Untried) return state_ == State::Open;
    state_ = State::Failed;
    // The player's windows belong to Qt: SDL handles no signals and no
    // events, only the sound device.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "KOBRI");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "KOBRI: no sound: %s\n", SDL_GetError());
        return false;
    }
    // SDL_mixer's own default names a SoundFont that Debian does not ship;
    // a user's $SDL_SOUNDFONTS still wins.
    const std::string fonts = ChosenSoundFonts();
    if (!fonts.empty()) Mix_SetSoundFonts(fonts.c_str());
    Mix_Init(MIX_INIT_MID | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_OPUS);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        std::fprintf(stderr, "KOBRI: no sound: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    state_ = State::Open;
    return true;
}

std::unique_ptr<MusicPiece> SdlAudio::OpenMusic(const std::string& path) {
    if (!EnsureOpen()) return nullptr;
    // Read whole, so that the file is not held open: the player replaces
    // its temporary music file while a piece may still be open.
    std::optional<std::string> bytes = ReadMediaFile(path);
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!source) return nullptr;
    Mix_Music* music = Mix_LoadMUS_RW(source, 1);
    if (!music) return nullptr;
    // SDL_mixer knows the length of most formats but not of MIDI.
    int64_t length = -1;
    const double seconds = Mix_MusicDuration(music);
    if (seconds > 0) {
        length = MediaLengthMs(seconds);
    } else if (const auto info = ReadMediaInfo(*bytes)) {
        length = info->lengthMs;
    }
    return std::make_unique<SdlMusicPiece>(*this, std::move(*bytes), music, length);
}

bool SdlAudio::PlayEffect(const std::string& path, EffectMode mode) {
    StopEffect();
    if (!EnsureOpen()) return false;
    // Loaded whole into memory: deleting the file right after the call does
    // not cut the sound short.
    effect_ = Mix_LoadWAV(path.c_str());
    if (!effect_) return false;
    if (Mix_PlayChannel(kEffectChannel, effect_, mode == EffectMode::Loop ? -1 : 0) < 0) {
        StopEffect();
        return false;
    }
    if (mode != EffectMode::Wait) return true;

    // Sleep for the sound's length, then look again in short steps until
    // the mixer has played it out; a device that stalls cannot hold the
    // player for more than two seconds beyond the sound's length.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    const Uint32 lengthMs =
        frequency > 0 && bytesPerFrame > 0
            ? static_cast<Uint32>(static_cast<uint64_t>(effect_->alen) / bytesPerFrame * 1000 /
                                  static_cast<uint64_t>(frequency))
            : 0;
    // The wait may stop the effect (the program ends from a close); the
    // channel then stops playing and effect_ is not touched again.
    const Uint32 start = SDL_GetTicks();
    if (lengthMs > 20) Wait(lengthMs - 20);
    while (Mix_Playing(kEffectChannel) && SDL_GetTicks() - start < lengthMs + 2000) Wait(5);
    return true;
}

void SdlAudio::StopEffect() {
    if (!effect_) return;
    Mix_HaltChannel(kEffectChannel);
    Mix_FreeChunk(effect_);
    effect_ = nullptr;
}

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(EffectWait wait) {
    return std::make_unique<SdlAudio>(std::move(wait));
}

std::string ChosenSoundFonts() {
    if (const char* own = std::getenv("SDL_SOUNDFONTS"); own && *own) return own;
    for (const char* candidate : kSoundFontCandidates)
        if (access(candidate, R_OK) == 0) return candidate;
    return std::string();
}

}  // namespace kobri
