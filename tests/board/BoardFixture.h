#pragma once

#include <gtest/gtest.h>

#include "BoardEngine.h"
#include "BoardTestKit.h"
#include "RecordingScreens.h"
#include "board/BoardContext.h"
#include "board/BoardRig.h"
#include "board/GameManager.h"
#include "doubles/RecordingAdManager.h"
#include "doubles/RecordingStatistics.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/input/GestureSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace boardtest {

// A whole board on the real engine services, stepped frame by frame, with a
// catalogue and player values in memory and every hook recorded: the screens
// above it, the ad façade and the analytics.
struct BoardFixture : ::testing::Test, BoardEngine {
    static constexpr float Frame = 1.0f / 60.0f;

    BoardFixture() : BoardEngine(11) {}

    MemoryLevels levels;
    game::MemoryProgress progress;
    std::vector<std::string> calls;
    RecordingScreens screens{tweens};
    game::RecordingAdManager ads;
    game::RecordingStatistics stats;
    engine::InstanceClaim<game::AdManager> adsHandle{game::AdManager::Instance, &ads};
    engine::InstanceClaim<game::StatisticsController> statsHandle{
        game::StatisticsController::Instance, &stats};
    // The scene goes first, before the services it uses.
    engine::Node scene{"scene"};
    game::BoardRig rig;
    game::GameManager* gm = nullptr;

    void SetUp() override {
        game::BoardContext ctx = context(levels, progress, scene);
        screens.onShow = [this](int s) { calls.push_back("show " + std::to_string(s)); };
        screens.onTutor1 = [this](glm::vec2) { calls.push_back("tutor1"); };
        screens.onTutor2Finished = [this] { calls.push_back("tutor2Finished"); };
        rig = game::BoardRig::build(scene, ctx);
        gm = rig.manager;
        gm->rng.seed(5);
        clock.advance(Frame);
    }

    // One frame of the game loop: input, clock, routines, tweens.
    void frame(float dt = Frame) { stepper.step(dt); }
    // Frames until the drop-in has landed.
    void finishDrop() {
        for (int i = 0; i < 600 && gm->isStartingAni; ++i)
            frame();
        ASSERT_FALSE(gm->isStartingAni);
    }
};

}  // namespace boardtest
