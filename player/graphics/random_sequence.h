#pragma once
// The player's one pseudo-random sequence, for the ragged edges of the
// transitions. It starts from a fixed state and is never reseeded, so every
// run of a game draws the same edges; the state is a plain value inside the
// graphics state, so copying the player's state copies the sequence too.

#include <cstdint>

namespace kobri {

struct RandomSequence {
    uint64_t state = 0x853C49E6748FEA9BULL;
};

// The next value, uniform in [0, 1). Values have 24 significant bits, so
// each one is exactly a single-precision number.
float NextRandom(RandomSequence& sequence);

}  // namespace kobri
