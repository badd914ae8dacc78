#pragma once
// Synthesised sound effects and the RIFF wave writer for them.

#include <cstdint>
#include <string>
#include <vector>

namespace demo_sound {

constexpr int kEffectRate = 22050;

// A door chime: two bell strokes, high then low, about 1.4 seconds.
std::vector<float> Chime();
// A gust of wind: filtered noise that swells and fades, 1.6 seconds.
std::vector<float> Gust();

// 16-bit mono PCM; the samples are scaled so that the loudest reaches
// peak (0..1).
std::string WriteWave(const std::vector<float>& samples, int rate, float peak);

}  // namespace demo_sound
