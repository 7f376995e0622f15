#include "engine/audio/SoundMix.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {
constexpr double Pi = 3.14159265358979323846;
}

SoundMix::SoundMix(int rate, double seconds)
    : rate(rate), out(static_cast<size_t>(rate * seconds), 0.0f) {}

void SoundMix::tone(double at, double length, double f0, double f1, double gain, double decay,
                    std::vector<double> harmonics, double attack) {
    size_t start = static_cast<size_t>(at * rate);
    size_t n = static_cast<size_t>(length * rate);
    double phase = 0;
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double f = f0 + (f1 - f0) * (t / length);
        phase += 2 * Pi * f / rate;
        double env = std::min(1.0, t / attack) * std::exp(-t * decay);
        double fade = std::min(1.0, (length - t) / 0.01);  // no click at the end
        double v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(phase * (h + 1));
        out[start + i] += static_cast<float>(gain * env * fade * v);
    }
}

void SoundMix::noise(double at, double length, double cut0, double cut1, double gain, double decay,
                     double attack, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    size_t start = static_cast<size_t>(at * rate);
    size_t n = static_cast<size_t>(length * rate);
    double low = 0;
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double cut = cut0 + (cut1 - cut0) * (t / length);
        double alpha = 1.0 - std::exp(-2 * Pi * cut / rate);
        low += alpha * (white(rng) - low);
        double env = std::min(1.0, t / attack) * std::exp(-t * decay);
        double fade = std::min(1.0, (length - t) / 0.01);
        out[start + i] += static_cast<float>(gain * env * fade * low);
    }
}

void SoundMix::crackle(double at, double length, int count, double gain, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> when(0.0, length);
    std::uniform_real_distribution<double> pitch(1500.0, 4000.0);
    for (int c = 0; c < count; ++c) {
        double t = when(rng);
        tone(at + t, 0.03, pitch(rng), pitch(rng) * 0.8, gain * std::exp(-t * 2.5), 120, {1.0},
             0.001);
    }
}

SoundClip SoundMix::finish(double peak) {
    float highest = 0;
    for (float v : out)
        highest = std::max(highest, std::abs(v));
    if (highest > 0)
        for (float& v : out)
            v *= static_cast<float>(peak / highest);
    return SoundClip{rate, std::move(out)};
}

double SoundMix::noteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace engine
