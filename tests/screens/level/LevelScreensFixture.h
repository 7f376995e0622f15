#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/ApplicationModel.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "data/MusicController.h"
#include "doubles/RecordingAdManager.h"
#include "doubles/RecordingAnalyticsBackend.h"
#include "doubles/RecordingHaptics.h"
#include "doubles/RecordingStatistics.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineServices.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/ScreenDoubles.h"
#include "screens/ScreenEngine.h"
#include "screens/SoundDoubles.h"

namespace game::testing {

// The services, the canvas and recording links of one level-screen test.
struct LevelScreensFixture : ::testing::Test, ScreenEngine {
    static constexpr float Step = 1.0f / 60.0f;

    engine::MemoryPreferenceStore prefs;
    engine::ManualClock clock{engine::DateTime::fromFields(2026, 3, 7, 10, 0, 0)};
    RecordingAdManager ads;
    RecordingStatistics stats;
    RecordingHaptics haptics;
    // A won level tells the back end the highest level reached.
    RecordingAnalyticsBackend analyticsBackend;
    RecordingSoundPlayer soundPlayer;
    // Board calls, screen hand-overs and sounds, in order.
    CallLog calls;
    std::vector<std::string>& log = calls.entries;
    std::vector<std::string>& sounds = soundPlayer.played;
    RecordingBoard board{calls};
    bool& boardWon = board.won;
    bool& boardHasCubes = board.cubesLeft;
    engine::Sequence* noSpaceSequence = nullptr;
    FakePlayScreen play{tweens};
    RecordingHandOvers handOvers{calls};
    engine::EngineServices services{tweens, routines, random, clock};
    std::unique_ptr<engine::Node> canvas = std::make_unique<engine::Node>("canvas");

    void SetUp() override {
        canvas->addComponent<engine::Canvas>();
        ApplicationModel::reset();
        ApplicationModel::bind(prefs, clock);
        AdManager::Instance = &ads;
        StatisticsController::Instance = &stats;
        Haptics::Instance = &haptics;
        AnalyticsBackendManager::Instance = &analyticsBackend;
        MusicController::bind(&soundPlayer);
        board.noSpaceRevive = [this]() -> engine::Sequence& {
            auto& seq = tweens.sequence();
            seq.appendInterval(1.7f).appendCallback([this] { log.push_back("cubes back"); });
            noSpaceSequence = &seq;
            return seq;
        };
    }

    void TearDown() override {
        canvas.reset();
        AdManager::Instance = nullptr;
        StatisticsController::Instance = nullptr;
        Haptics::Instance = nullptr;
        AnalyticsBackendManager::Instance = nullptr;
        MusicController::bind(nullptr);
        ApplicationModel::reset();
    }

    // Fixed frame steps of game time.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Step + 0.5); i < n; ++i)
            stepper.step(Step);
    }

    bool logged(const std::string& entry) const { return calls.has(entry); }
    bool played(const std::string& sound) const {
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
    std::string text(engine::Node* root, const std::string& path) const {
        engine::Node* node = root->find(path);
        auto* label = node ? node->getComponent<engine::Text>() : nullptr;
        return label ? label->text : "(missing " + path + ")";
    }

    void setLives(int lives) { ApplicationModel::setCurrLifes(lives); }
    void setUnlimitedLives() {
        DateTimeUtils::writeStamp(prefs, GameConstant::UnlimitLifesEndDate,
                                  clock.localNow().addSeconds(3600));
    }
    bool lifeStampWritten() const { return prefs.hasKey(GameConstant::LastLifeTimeStamp); }
};

}  // namespace game::testing
