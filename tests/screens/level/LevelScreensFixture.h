#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "doubles/RecordingAdManager.h"
#include "doubles/RecordingStatistics.h"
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
#include "engine/ui/Text.h"
#include "screens/home/DateTimeUtils.h"
#include "screens/level/LevelScreenContext.h"
#include "screens/level/PlayScreen.h"

namespace game::testing {

// A play screen that writes down what the level screens ask of it.
class FakePlayScreen : public PlayScreen {
public:
    explicit FakePlayScreen(engine::TweenManager& tweens) : tweens(tweens) {}

    bool isInitingGame() const override { return initing; }
    int currStars() const override { return stars; }
    void setLevelTime(int seconds) override {
        levelTime = seconds;
        calls.push_back("setLevelTime " + std::to_string(seconds));
    }
    void OnContinueTimeCD() override {
        clockRunning = true;
        calls.push_back("OnContinueTimeCD");
    }
    void PauseTimeCD() override {
        clockRunning = false;
        calls.push_back("PauseTimeCD");
    }
    void pauseComboCd() override { calls.push_back("pauseComboCd"); }
    void continueComboCd() override { calls.push_back("continueComboCd"); }
    // The badge takes 1.7 s and counts the seconds in one every 0.02 s.
    engine::Sequence& addExtraTime(int seconds) override {
        clockRunning = false;
        calls.push_back("addExtraTime " + std::to_string(seconds));
        auto& seq = tweens.sequence();
        seq.appendInterval(1.7f + 0.02f * seconds).appendCallback([this, seconds] {
            levelTime += seconds;
        });
        return seq;
    }
    void Hide() override { calls.push_back("Hide"); }
    std::vector<engine::Node*> boosterWindows() const override { return boosters; }

    bool has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    engine::TweenManager& tweens;
    bool initing = false;
    int stars = 0;
    int levelTime = 0;
    bool clockRunning = true;
    std::vector<engine::Node*> boosters;
    std::vector<std::string> calls;
};

// The services, the canvas and recording links of one level-screen test.
struct LevelScreensFixture : ::testing::Test {
    static constexpr float Step = 1.0f / 60.0f;

    engine::MemoryPreferenceStore prefs;
    engine::ManualClock clock{engine::DateTime::fromFields(2026, 3, 7, 10, 0, 0)};
    engine::FrameClock frames;
    engine::RoutineScheduler routines{frames};
    engine::TweenManager tweens;
    engine::NodeTweenGuard guard{tweens};
    engine::Random random{7};
    RecordingAdManager ads;
    RecordingStatistics stats;
    FakePlayScreen play{tweens};
    std::unique_ptr<LevelScreenContext> ctx;
    std::unique_ptr<engine::Node> canvas = std::make_unique<engine::Node>("canvas");
    // Board calls, screen hand-overs and sounds, in order.
    std::vector<std::string> log;
    std::vector<std::string> sounds;
    bool boardWon = false;
    bool boardHasCubes = true;
    engine::Sequence* noSpaceSequence = nullptr;

    void SetUp() override {
        canvas->addComponent<engine::Canvas>();
        ApplicationModel::reset();
        ApplicationModel::bind(prefs, clock);
        AdManager::Instance = &ads;
        StatisticsController::Instance = &stats;

        ctx.reset(new LevelScreenContext(tweens, routines, clock, random, play));
        ctx->board.OnRevive_NoTime = [this] { log.push_back("OnRevive_NoTime"); };
        ctx->board.OnRevive_NoSpace = [this]() -> engine::Sequence* {
            log.push_back("OnRevive_NoSpace");
            auto& seq = tweens.sequence();
            seq.appendInterval(1.7f).appendCallback([this] { log.push_back("cubes back"); });
            noSpaceSequence = &seq;
            return &seq;
        };
        ctx->board.LogFinish = [this](const std::string& result, int level,
                                      const std::string& reason) {
            log.push_back("LogFinish " + result + " " + std::to_string(level) +
                          (reason.empty() ? "" : " " + reason));
        };
        ctx->board.GoToLevel = [this](int level) {
            log.push_back("GoToLevel " + std::to_string(level));
        };
        ctx->board.releaseScene = [this] { log.push_back("releaseScene"); };
        ctx->board.success = [this] { return boardWon; };
        ctx->board.hasCubes = [this] { return boardHasCubes; };
        ctx->routes.showHome = [this](int stars) {
            log.push_back("showHome " + std::to_string(stars));
        };
        ctx->routes.startFromHome = [this] { log.push_back("startFromHome"); };
        ctx->routes.openShop = [this] { log.push_back("openShop"); };
        ctx->routes.openLivesOffer = [this] { log.push_back("openLivesOffer"); };
        ctx->routes.tryRating = [this] { log.push_back("tryRating"); };
        ctx->playSound = [this](const std::string& name) { sounds.push_back(name); };
    }

    void TearDown() override {
        canvas.reset();
        AdManager::Instance = nullptr;
        StatisticsController::Instance = nullptr;
        ApplicationModel::reset();
    }

    // Fixed frame steps of game time.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Step + 0.5); i < n; ++i) {
            frames.advance(Step);
            routines.update();
            tweens.update(Step);
        }
    }

    bool logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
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
