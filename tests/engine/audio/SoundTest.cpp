#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// One tone, enough to play something through the mixer.
SoundBook oneTone() {
    return {{"beep"}, [](const std::string& name, int rate) {
                if (name != "beep") return SoundClip{rate, {}};
                SoundMix m(rate, 0.1);
                m.tone(0, 0.1, 880, 880, 1.0, 20);
                return m.finish();
            }};
}

}  // namespace

TEST(SoundMix, FinishesAtThePeakAskedAndFadesOutWithoutAClick) {
    SoundMix m(8000, 0.3);
    m.tone(0, 0.3, 440, 660, 2.0, 5);
    m.noise(0.1, 0.2, 500, 3000, 1.0, 5);
    SoundClip clip = m.finish(0.6);
    float peak = 0;
    for (float v : clip.samples)
        peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.6f, 1e-4f);
    EXPECT_LT(std::abs(clip.samples.back()), 0.02f);
    EXPECT_NEAR(clip.seconds(), 0.3, 1e-3);
}

TEST(SoundPlayer, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::vector<std::string> played;
    {
        MixerSoundPlayer player(oneTone());
        player.setListener([&](const std::string& name) { played.push_back(name); });
        EXPECT_FALSE(player.audible());
        player.play("beep");
        player.play("star");
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(played, (std::vector<std::string>{"beep", "star"}));
    int notices = 0;
    for (auto& line : log.lines())
        notices += line.text.find("runs silently") != std::string::npos;
    EXPECT_EQ(notices, 1);
}

TEST(SoundPlayer, OpensTheDummyDeviceAndPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerSoundPlayer player(oneTone());
    EXPECT_TRUE(player.audible());
    player.play("beep");
    player.play("beep", 1.2f, 0.5f);
    player.play("no such sound");
}
