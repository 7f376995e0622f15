#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/SoundPlayer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(SoundSynth, EveryGameSoundHasAShortAudibleUnclippedClip) {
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
                                         "open item"};
    for (int i = 1; i <= 8; ++i)
        expected.push_back(std::to_string(i));
    for (auto& name : expected) {
        SoundClip clip = SoundSynth::make(name);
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
    EXPECT_TRUE(SoundSynth::make("no such sound").samples.empty());
}

TEST(SoundSynth, ComboNotesRiseStepByStep) {
    // The dominant period shortens as the combo grows: count zero crossings.
    auto crossings = [](const SoundClip& clip) {
        int n = 0;
        for (size_t i = 1; i < clip.samples.size() / 4; ++i)
            n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
        return n;
    };
    for (int step = 1; step < 8; ++step)
        EXPECT_LT(crossings(SoundSynth::make(std::to_string(step))),
                  crossings(SoundSynth::make(std::to_string(step + 1))))
            << step;
}

TEST(SoundPlayer, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::vector<std::string> played;
    {
        MixerSoundPlayer player;
        player.setListener([&](const std::string& name) { played.push_back(name); });
        EXPECT_FALSE(player.audible());
        player.play("selected");
        player.play("star");
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(played, (std::vector<std::string>{"selected", "star"}));
    int notices = 0;
    for (auto& line : log.lines())
        notices += line.text.find("runs silently") != std::string::npos;
    EXPECT_EQ(notices, 1);
}

TEST(SoundPlayer, OpensTheDummyDeviceAndPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerSoundPlayer player;
    EXPECT_TRUE(player.audible());
    player.play("1");
    player.play("firework_explode2", 1.2f, 0.5f);
}
