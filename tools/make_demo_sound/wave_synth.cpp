#include "wave_synth.h"

#include <algorithm>
#include <cmath>

namespace demo_sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// One bell stroke added into out from sample start: a few inharmonic
// partials, each dying away at its own rate.
void Stroke(std::vector<float>& out, size_t start, double hz) {
    struct Partial {
        double ratio, level, decaySeconds;
    };
    static const Partial kPartials[] = {
        {1.0, 1.0, 0.9}, {2.0, 0.45, 0.5}, {2.76, 0.3, 0.3}, {5.4, 0.12, 0.12}};
    for (size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kEffectRate;
        const double attack = std::min(1.0, t / 0.002);  // no click at the start
        double v = 0;
        for (const Partial& p : kPartials)
            v += p.level * std::exp(-t / p.decaySeconds) * std::sin(2 * kPi * hz * p.ratio * t);
        out[i] += static_cast<float>(attack * v);
    }
}

}  // namespace

std::vector<float> Chime() {
    std::vector<float> out(static_cast<size_t>(kEffectRate * 1.4), 0.0f);
    Stroke(out, 0, 1318.5);                                        // E6
    Stroke(out, static_cast<size_t>(kEffectRate * 0.38), 1046.5);  // C6
    // Fade the last tenth of a second so the sound ends in silence.
    const size_t fade = kEffectRate / 10;
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

std::vector<float> Gust() {
    const size_t n = static_cast<size_t>(kEffectRate * 1.6);
    std::vector<float> out(n);
    uint32_t seed = 0x2545F491u;  // fixed: the same file every time
    double low = 0, lower = 0;
    for (size_t i = 0; i < n; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        const double noise = static_cast<double>(seed) / 4294967295.0 * 2 - 1;
        const double phase = static_cast<double>(i) / n;
        // The band rises and falls with the gust, as wind through grass.
        const double cutoff = 0.02 + 0.08 * std::sin(kPi * phase);
        low += cutoff * (noise - low);
        lower += 0.01 * (low - lower);
        const double envelope = std::pow(std::sin(kPi * phase), 2);
        out[i] = static_cast<float>((low - lower) * envelope);
    }
    return out;
}

std::string WriteWave(const std::vector<float>& samples, int rate, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    const float gain = loudest > 0 ? peak / loudest : 0;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string w = "RIFF";
    Le(w, 36 + dataSize, 4);
    w += "WAVEfmt ";
    Le(w, 16, 4);
    Le(w, 1, 2);  // PCM
    Le(w, 1, 2);  // mono
    Le(w, static_cast<uint32_t>(rate), 4);
    Le(w, static_cast<uint32_t>(rate * 2), 4);
    Le(w, 2, 2);
    Le(w, 16, 2);
    w += "data";
    Le(w, dataSize, 4);
    for (float s : samples) {
        const long v = std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f);
        Le(w, static_cast<uint16_t>(static_cast<int16_t>(v)), 2);
    }
    return w;
}

}  // namespace demo_sound
