#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ApplicationModel.h"
#include "doubles/RecordingStatistics.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameClock.h"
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
#include "screens/home/FlyCoinEffectManager.h"
#include "screens/home/MusicController.h"
#include "screens/level/LevelScreenLinks.h"
#include "screens/level/PlayPage.h"

namespace game::testing {

// Keeps every sound asked for.
class RecordingSoundPlayer : public engine::SoundPlayer {
public:
    std::vector<std::string> played;

protected:
    void output(const std::string& name, float, float) override { played.push_back(name); }
};

// Keeps every request the play screen makes of the screens built elsewhere.
class RecordingLinks : public LevelScreenLinks {
public:
    std::vector<std::string> revives;
    int shops = 0;
    int closes = 0;
    int fails = 0;

    void ShowRevive(const std::string& reason) override { revives.push_back(reason); }
    void ShowShop() override { ++shops; }
    void ClosePausePopWindows() override { ++closes; }
    void RecordFail() override { ++fails; }
};

// The play screen built from its layout on a 1080 x 1920 canvas, with the
// player values in memory and the frame loop run by fixed steps.
class PlayPageFixture : public ::testing::Test {
public:
    static constexpr float Step = 1.0f / 60.0f;

    engine::MemoryPreferenceStore prefs;
    engine::ManualClock wallClock;
    RecordingStatistics stats;
    RecordingSoundPlayer sounds;
    RecordingLinks links;
    engine::FrameClock clock;
    engine::RoutineScheduler routines{clock};
    engine::TweenManager tweens;
    engine::NodeTweenGuard guard{tweens};
    engine::Random random{7};
    engine::Node canvas{"canvas"};
    engine::Node* root = nullptr;
    PlayPage* page = nullptr;
    std::unique_ptr<FlyCoinEffectManager> effects;
    bool won = false;
    bool boardBusy = false;
    int hints = 0;
    int undos = 0;
    double now = 0;

    void SetUp() override {
        ApplicationModel::reset();
        ApplicationModel::bind(prefs, wallClock);
        StatisticsController::Instance = &stats;
        MusicController::bind(&sounds);
        canvas.addComponent<engine::Canvas>();

        root = engine::LayoutLoader::load(PlayPage::LayoutPath, canvas);
        ASSERT_NE(root, nullptr);
        PlayPageContext context;
        context.tweens = &tweens;
        context.routines = &routines;
        context.random = &random;
        // A flat camera: world x and y in -5..5 fill the viewport.
        context.worldToViewport = [](const glm::vec3& p) {
            return glm::vec3(p.x / 10 + 0.5f, p.y / 10 + 0.5f, 20);
        };
        context.board.success = [this] { return won; };
        context.board.canNotOperator = [this] { return boardBusy; };
        context.board.HintLogic = [this] {
            ++hints;
            ApplicationModel::setHintCount(ApplicationModel::hintCount() - 1);
        };
        context.board.UndoLogic = [this] { ++undos; };
        context.screens = &links;
        page = PlayPage::attach(*root, context);
        effects = std::make_unique<FlyCoinEffectManager>(*canvas.createChild("effects"));
        root->setActive(false);
    }

    void TearDown() override {
        effects.reset();
        canvas.destroyChild(root);
        MusicController::bind(nullptr);
        StatisticsController::Instance = nullptr;
        ApplicationModel::reset();
    }

    // One frame of the loop: the clock, then routines, then tweens.
    void step() {
        clock.advance(Step);
        routines.update();
        tweens.update(Step);
        effects->update(Step);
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
    int playedCount(const std::string& name) const {
        return int(std::count(sounds.played.begin(), sounds.played.end(), name));
    }
};

}  // namespace game::testing
