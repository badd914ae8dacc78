/*
 * Gives the virtual back end its music pieces and effects, timed only by each file's length and
 * the injected clock. A piece keeps a stored position and the clock time it started. While it
 * plays, its position is worked out as stored plus elapsed time, capped at the length. Stop and
 * Seek freeze that position back into the stored field.
 */
#include "platform/audio/virtual_audio.h"

#include <algorithm>
#include <optional>

#include "platform/audio/media_length.h"

namespace kobri {

namespace {

// A missing file and an unreadable one both give no length, so OpenMusic returns null and
// PlayEffect fails.
std::optional<int64_t> LengthOfFile(const std::string& path) {
    const auto bytes = ReadMediaFile(path);
    if (!bytes) return std::nullopt;
    const auto info = ReadMediaInfo(*bytes);
    if (!info) return std::nullopt;
    return info->lengthMs;
}

class VirtualMusicPiece : public MusicPiece {
  public:
    VirtualMusicPiece(std::function<int64_t()> now, int64_t length)
        : now_(std::move(now)), length_(length) {}

    bool Play() override {
        if (playing_) return true;
        // At its end a piece stays silent until it is sought back.
        if (position_ >= length_) return true;
        playing_ = true;
        startedAt_ = now_();
        return true;
    }
    void Stop() override {
        // Position() must be read before playing_ is cleared, or the time played since Play would
        // be lost.
        position_ = Position();
        playing_ = false;
    }
    bool Seek(int64_t ms) override {
        playing_ = false;
        position_ = std::clamp<int64_t>(ms, 0, length_);
        return true;
    }
    bool IsPlaying() override { return playing_ && Position() < length_; }
    int64_t LengthMs() override { return length_; }
    int64_t PositionMs() override { return Position(); }

  private:
    int64_t Position() const {
        if (!playing_) return position_;
        // Example: started at clock 1000 from position 500, length 2000, clock now 3000: min(2000,
        // 500 + 2000) = 2000, so the piece reads as finished.
        return std::min(length_, position_ + (now_() - startedAt_));
    }

    std::function<int64_t()> now_;
    int64_t length_;
    int64_t position_ = 0;
    bool playing_ = false;
    int64_t startedAt_ = 0;
};

}  // namespace

std::unique_ptr<MusicPiece> VirtualAudioBackend::OpenMusic(const std::string& path) {
    const auto length = LengthOfFile(path);
    if (!length) return nullptr;
    return std::make_unique<VirtualMusicPiece>(clock_.now, *length);
}

bool VirtualAudioBackend::PlayEffect(const std::string& path, EffectMode mode) {
    StopEffect();
    const auto length = LengthOfFile(path);
    if (!length) return false;
    effectPath_ = path;
    const int64_t start = clock_.now();
    effectEnd_ = mode == EffectMode::Loop ? -1 : start + *length;
    if (mode == EffectMode::Wait) clock_.advance(*length);
    return true;
}

void VirtualAudioBackend::StopEffect() {
    effectPath_.clear();
    effectEnd_ = 0;
}

std::string VirtualAudioBackend::SoundingEffect() const {
    if (effectPath_.empty()) return std::string();
    if (effectEnd_ >= 0 && clock_.now() >= effectEnd_) return std::string();
    return effectPath_;
}

}  // namespace kobri
