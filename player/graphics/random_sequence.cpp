#include "player/graphics/random_sequence.h"

namespace kobri {

float NextRandom(RandomSequence& sequence) {
    // A 64-bit linear congruential step (Knuth's MMIX constants); the top
    // bits of such a generator are the well-mixed ones, and 24 of them fill
    // a float's mantissa exactly, which keeps the value below 1.
    sequence.state = sequence.state * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto top24 = static_cast<uint32_t>(sequence.state >> 40);
    return static_cast<float>(top24) * (1.0f / 16777216.0f);
}

}  // namespace kobri
