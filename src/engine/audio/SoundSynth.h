#pragma once

#include <string>
#include <vector>

namespace engine {

// A mono clip of float samples in [-1, 1].
struct SoundClip {
    int sampleRate = 44100;
    std::vector<float> samples;
    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// The game's sound effects, synthesised in code so that nothing is downloaded
// or shipped: soft clicks, marimba notes, sparkles, whooshes and bursts.
class SoundSynth {
public:
    // Every name the game plays.
    static const std::vector<std::string>& names();
    // The clip for a name at a sample rate; an empty clip for an unknown name.
    static SoundClip make(const std::string& name, int sampleRate = 44100);
};

}  // namespace engine
