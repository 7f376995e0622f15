/*
 * Sends sound names through the static MusicController into a recording player and checks which of
 * them arrive. Controller and model keep their bindings in static state, so the test resets them
 * at both ends.
 */
#include <gtest/gtest.h>

#include "data/ApplicationModel.h"
#include "data/MusicController.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace {

class Recorder : public engine::SoundPlayer {
public:
    std::vector<std::string> played;

protected:
    // Notes the name alone; the two numbers are ignored.
    void output(const std::string& name, float, float) override { played.push_back(name); }
};

}  // namespace

TEST(MusicController, PlaysOnlyWhileTheSoundIsOn) {
    engine::MemoryPreferenceStore prefs;
    engine::ManualClock clock;
    game::ApplicationModel::reset();
    game::ApplicationModel::bind(prefs, clock);
    Recorder sounds;

    // Nothing bound: nothing plays and nothing breaks.
    game::MusicController::bind(nullptr);
    game::MusicController::PlayMusicByName("star", 1, 1);

    game::MusicController::bind(&sounds);
    game::MusicController::PlayMusicByName("star", 1, 1);
    game::ApplicationModel::setSound(false);
    // Dropped and not held back: switching the sound on again does not play it later.
    game::MusicController::PlayMusicByName("timeout", 1, 1);
    game::ApplicationModel::setSound(true);
    game::MusicController::PlayMusicByName("8", 1, 1);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"star", "8"}));

    // The recorder is a local, so the static pointer must let go of it before the test ends.
    game::MusicController::bind(nullptr);
    game::ApplicationModel::reset();
}
