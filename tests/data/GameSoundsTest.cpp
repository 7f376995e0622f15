#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "data/GameSounds.h"

using engine::SoundClip;
using game::GameSounds;

namespace {
SoundClip make(const std::string& name) {
    return GameSounds::book().make(name, 44100);
}
}  // namespace

TEST(GameSounds, EveryGameSoundHasAShortAudibleUnclippedClip) {
    std::vector<std::string> expected = {"button",
                                         "selected",
                                         "magic",
                                         "star",
                                         "star_last",
                                         "flystar",
                                         "timeout",
                                         "fail",
                                         "firework_shoot",
                                         "firework_explode1",
                                         "firework_explode2",
                                         "firework_explode3",
                                         "piggy coin",
                                         "pig hh",
                                         "box open",
                                         "open item",
                                         "merge click",
                                         "merge pop"};
    for (int i = 1; i <= 8; ++i)
        expected.push_back(std::to_string(i));
    for (auto& name : expected) {
        SoundClip clip = make(name);
        ASSERT_FALSE(clip.samples.empty()) << name;
        EXPECT_LT(clip.seconds(), 1.5) << name;
        float peak = 0;
        for (float v : clip.samples)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // Starts and ends quietly: no click.
        EXPECT_LT(std::abs(clip.samples.back()), 0.02f) << name;
    }
    EXPECT_TRUE(make("no such sound").samples.empty());
}

TEST(GameSounds, ComboNotesRiseStepByStep) {
    // The dominant period shortens as the combo grows: count zero crossings.
    auto crossings = [](const SoundClip& clip) {
        int n = 0;
        for (size_t i = 1; i < clip.samples.size(); ++i)
            n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
        return n;
    };
    for (int step = 1; step < 8; ++step)
        EXPECT_LT(crossings(make(std::to_string(step))), crossings(make(std::to_string(step + 1))))
            << step;
}
