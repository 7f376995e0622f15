#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "data/MusicController.h"
#include "doubles/RecordingAdManager.h"
#include "doubles/RecordingHaptics.h"
#include "doubles/RecordingStatistics.h"
#include "engine/audio/SoundPlayer.h"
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
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "screens/ScreenDoubles.h"
#include "screens/ScreenEngine.h"
#include "screens/SoundDoubles.h"
#include "screens/common/FlyCoinEffectManager.h"
#include "screens/level/PausePage.h"
#include "screens/level/PlayPage.h"
#include "screens/level/QuitConfirm.h"

namespace game::testing {

// The play screen built from its layout on a 1080 x 1920 canvas, with the
// player values in memory and the frame loop run by fixed steps.
class PlayPageFixture : public ::testing::Test, public ScreenEngine {
public:
    static constexpr float Step = 1.0f / 60.0f;

    engine::MemoryPreferenceStore prefs;
    engine::ManualClock wallClock;
    RecordingStatistics stats;
    // No ad ever shows, so the clock never waits for one.
    RecordingAdManager ads;
    RecordingHaptics haptics;
    RecordingSoundPlayer sounds;
    // The board and the screens the play screen hands over to.
    CallLog calls;
    RecordingBoard board{calls};
    RecordingHandOvers handOvers{calls};
    engine::EngineServices services{tweens, routines, random, wallClock};
    engine::Node canvas{"canvas"};
    engine::Node* root = nullptr;
    PlayPage* page = nullptr;
    // The pause window, which a time-out closes with the play screen's pop-ups.
    engine::Node* pauseWindow = nullptr;
    std::unique_ptr<FlyCoinEffectManager> effects;
    bool& won = board.won;
    bool& boardBusy = board.busy;
    int hints = 0;
    int undos = 0;
    double now = 0;

    void SetUp() override {
        ApplicationModel::reset();
        ApplicationModel::bind(prefs, wallClock);
        StatisticsController::Instance = &stats;
        AdManager::Instance = &ads;
        Haptics::Instance = &haptics;
        MusicController::bind(&sounds);
        canvas.addComponent<engine::Canvas>();

        root = engine::LayoutLoader::load(PlayPage::LayoutPath, canvas);
        ASSERT_NE(root, nullptr);
        board.onHint = [this] {
            ++hints;
            ApplicationModel::setHintCount(ApplicationModel::hintCount() - 1);
        };
        board.onUndo = [this] { ++undos; };
        page = PlayPage::attach(*root, services);
        pauseWindow = engine::LayoutLoader::load("layouts/pause.json", canvas);
        engine::Node* quitWindow = engine::LayoutLoader::load("layouts/quit_confirm.json", canvas);
        ASSERT_TRUE(pauseWindow && quitWindow);
        PausePage::install(*pauseWindow, services, *QuitConfirm::install(*quitWindow, services));
        pauseWindow->setActive(false);
        quitWindow->setActive(false);
        effects = std::make_unique<FlyCoinEffectManager>(*canvas.createChild("effects"));
        stepper.add(engine::FrameStage::GameUpdates, [this](float dt) { effects->update(dt); });
        root->setActive(false);
    }

    void TearDown() override {
        effects.reset();
        canvas.destroyChild(root);
        MusicController::bind(nullptr);
        StatisticsController::Instance = nullptr;
        AdManager::Instance = nullptr;
        Haptics::Instance = nullptr;
        ApplicationModel::reset();
    }

    // One frame of the loop: the clock, routines, tweens, then the coin effects.
    void step() {
        stepper.step(Step);
        now += Step;
    }
    void run(double seconds) {
        const double until = now + seconds;
        while (now + Step / 2 < until)
            step();
    }

    std::string text(std::string_view path) const {
        engine::Node* node = root->find(path);
        auto* label = node ? node->getComponent<engine::Text>() : nullptr;
        return label ? label->text : "<missing " + std::string(path) + ">";
    }
    bool active(std::string_view path) const {
        engine::Node* node = root->find(path);
        return node && node->activeInHierarchy();
    }
    // The revives asked for, by reason.
    std::vector<std::string> revives() const {
        std::vector<std::string> reasons;
        for (const std::string& entry : calls.entries)
            if (entry.rfind("revive ", 0) == 0) reasons.push_back(entry.substr(7));
        return reasons;
    }
    bool failRecorded(int level) const {
        return prefs.hasKey(GameConstant::PlayerFailedRecord + std::to_string(level));
    }
    int playedCount(const std::string& name) const {
        return int(std::count(sounds.played.begin(), sounds.played.end(), name));
    }
};

}  // namespace game::testing
