#pragma once
#include "midi_writer.h"

namespace demo_sound {

// The demo's background music: eight bars in C major at 84 beats a minute
// (about 23 seconds) for flute, piano and bass, made to loop.
Song HillSong();

}  // namespace demo_sound
