#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A mono clip of float samples in [-1, 1].
struct SoundClip {
    int sampleRate = 44100;
    std::vector<float> samples;
    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Where a sound player finds its clips: every name it can play, and the clip
// for a name at a sample rate (empty for a name it does not know).
struct SoundBook {
    std::vector<std::string> names;
    std::function<SoundClip(const std::string& name, int sampleRate)> make;
};

// Builds a clip by adding voices into a buffer of fixed length: tones that
// glide, filtered noise and crackles, then one gain to a chosen peak.
class SoundMix {
public:
    SoundMix(int rate, double seconds);

    // A tone whose frequency glides from f0 to f1, with harmonics and an
    // attack-then-exponential-decay envelope, starting at `at` seconds.
    void tone(double at, double length, double f0, double f1, double gain, double decay,
              std::vector<double> harmonics = {1.0}, double attack = 0.004);
    // Noise through a one-pole low-pass whose cut-off glides, for whooshes and bursts.
    void noise(double at, double length, double cut0, double cut1, double gain, double decay,
               double attack = 0.005, unsigned seed = 7);
    // Sparse short high blips spread over a stretch, as after a burst.
    void crackle(double at, double length, int count, double gain, unsigned seed);
    // The clip scaled so that its loudest sample is `peak`.
    SoundClip finish(double peak = 0.8);

    // The frequency of a note counted in semitones from A4 (440 Hz).
    static double noteHz(int semitonesFromA4);

private:
    int rate;
    std::vector<float> out;
};

}  // namespace engine
