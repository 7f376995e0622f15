#pragma once

#include <gtest/gtest.h>

#include "BoardTestKit.h"
#include "board/BoardContext.h"
#include "board/BoardRig.h"
#include "board/GameManager.h"
#include "engine/core/Node.h"

namespace boardtest {

// A whole board with recording services: levels, progress, tweens finished by
// hand, routines ticked by hand, a gesture hub the test raises events on.
struct BoardFixture : ::testing::Test {
    engine::FrameClock clock;
    engine::Random random{11};
    RecordingAnimator animator;
    StepRoutines routines;
    game::LocalGestureHub gestures;
    FixedHit physics;
    game::FixedCamera camera;
    MemoryLevels levels;
    game::MemoryProgress progress;
    std::vector<std::string> calls;
    engine::Node scene{"scene"};
    game::BoardRig rig;
    game::GameManager* gm = nullptr;

    void SetUp() override {
        game::BoardContext ctx;
        ctx.clock = &clock;
        ctx.random = &random;
        ctx.animator = &animator;
        ctx.routines = &routines;
        ctx.gestures = &gestures;
        ctx.physics = &physics;
        ctx.camera = &camera;
        ctx.levels = &levels;
        ctx.progress = &progress;
        ctx.sceneRoot = &scene;
        ctx.hooks.playShow = [this](int s) { calls.push_back("show " + std::to_string(s)); };
        ctx.hooks.initMoveDirs = [this](const std::string& t) { calls.push_back("dirs " + t); };
        ctx.hooks.autoHint = [this] { calls.push_back("autoHint"); };
        ctx.hooks.countDownInterAd = [this] { calls.push_back("countDownInterAd"); };
        ctx.hooks.showInterAD = [this](const std::string& p) { calls.push_back("inter " + p); };
        ctx.hooks.showBanner = [this] { calls.push_back("banner"); };
        ctx.hooks.logEvent = [this](const std::string& name, const game::LevelHooks::Params& p) {
            calls.push_back("event " + name + " " + p.at(0).first + "=" + p.at(0).second);
        };
        ctx.hooks.startTutor1 = [this](float x, float y) {
            calls.push_back("tutor1 " + std::to_string(int(x)) + "," + std::to_string(int(y)));
        };
        ctx.hooks.tutor2Finished = [this] { calls.push_back("tutor2Finished"); };
        ctx.hooks.onTap = [this](const game::Gesture&) { calls.push_back("tap"); };
        rig = game::BoardRig::build(scene, ctx);
        gm = rig.manager;
        gm->rng.seed(5);
        clock.advance(1.0f / 60.0f);
    }

    // The drop-in (the one sequence without an id), finished at once.
    void finishDrop() {
        int index = animator.indexOf("");
        ASSERT_GE(index, 0);
        animator.finish(static_cast<size_t>(index));
    }
};

}  // namespace boardtest
