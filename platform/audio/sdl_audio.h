#pragma once
// The real audio: SDL_mixer on the system's sound device. Music (MIDI
// through FluidSynth with a General MIDI SoundFont, WAV, Ogg, MP3) plays on
// the mixer's music stream, sound effects on one channel of their own, so
// the two sound together.
//
// The device is opened at the first sound, not before, so that a game
// without sound never touches it. When it cannot be opened (no sound
// device, no audio server) every later call fails quietly and the game goes
// on without sound.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace kobri {

// How a waited sound effect passes the time while it plays: `wait` is
// called with the milliseconds to let go by (several times for one sound).
// Without it the thread sleeps.
using EffectWait = std::function<void(uint32_t milliseconds)>;

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(EffectWait wait = {});

// The SoundFont that MIDI music is played with: $SDL_SOUNDFONTS when set,
// else the first General MIDI SoundFont that the system's packages install
// (TimGM6mb first). Empty when there is none.
std::string ChosenSoundFonts();

}  // namespace kobri
