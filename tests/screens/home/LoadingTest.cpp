#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Node.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/home/Loading.h"

using namespace game;

namespace {

struct LoadingFixture : ::testing::Test {
    engine::FrameClock clock;
    engine::RoutineScheduler routines{clock};
    engine::FrameStepper stepper{clock, {.routines = &routines}};
    engine::Random random{7};
    engine::Node canvas{"canvas"};
    engine::Node* root = nullptr;
    std::vector<std::string> ran;
    int loaded = 0;

    LoadingFixture() {
        canvas.addComponent<engine::Canvas>(glm::vec2(1080, 1920));
        root = engine::LayoutLoader::load("layouts/loading.json", canvas);
    }
    std::vector<Loading::Step> steps(int n) {
        std::vector<Loading::Step> list;
        for (int i = 0; i < n; ++i)
            list.push_back([this, i] { ran.push_back("step " + std::to_string(i)); });
        return list;
    }
    void frame() { stepper.step(1.0f / 60.0f); }
};

TEST_F(LoadingFixture, TheStepsRunWhileTheBarCreepsToAQuarter) {
    ASSERT_TRUE(root);
    Loading loading(*root, routines, random, steps(4), [this] {
        ++loaded;
        ran.push_back("loaded");
    });
    ASSERT_TRUE(loading.slider);
    loading.Start();

    // The first quarter: small random steps of 0.005 to 0.007 a frame, the
    // last one cut at 0.25, with one step of work each frame from the second
    // (the first frame shows the loading screen before any work).
    EXPECT_TRUE(ran.empty());
    float before = 0.0f;
    EXPECT_GT(loading.fill(), 0.0f);
    EXPECT_LE(loading.fill(), 0.007f);
    int frames = 0;
    while (loading.fill() < 0.25f && frames < 100) {
        before = loading.fill();
        frame();
        ++frames;
        float step = loading.fill() - before;
        if (loading.fill() < 0.25f) {
            EXPECT_GE(step, 0.005f - 1e-6f);
            EXPECT_LE(step, 0.007f + 1e-6f);
        }
        EXPECT_EQ(ran.size(), std::min<size_t>(frames - 1, 4)) << frames;
    }
    EXPECT_FLOAT_EQ(loading.fill(), 0.25f);
    EXPECT_GE(frames, 34);
    EXPECT_LE(frames, 50);
    EXPECT_FLOAT_EQ(loading.slider->fillAmount, 0.25f);
    EXPECT_EQ(loaded, 0);

    // The work was done within the creep: the next frame fills the bar and
    // opens the home screen, once.
    frame();
    EXPECT_FLOAT_EQ(loading.fill(), 1.0f);
    EXPECT_EQ(ran.back(), "loaded");
    EXPECT_EQ(ran.size(), 5u);
    EXPECT_TRUE(loading.isDone());
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(routines.runningCount(), 0u);
}

TEST_F(LoadingFixture, WorkLongerThanTheCreepGoesOnAStepAFrameAfterIt) {
    Loading loading(*root, routines, random, steps(60), [this] { ++loaded; });
    loading.Start();
    int creep = 0;
    while (loading.fill() < 0.25f && creep < 100) {
        frame();
        ++creep;
    }
    // A step each frame of the creep but its first.
    size_t atQuarter = ran.size();
    EXPECT_EQ(atQuarter, static_cast<size_t>(creep - 1));
    // Then the bar shows three quarters plus the load's progress (all of itself at most).
    frame();
    EXPECT_EQ(ran.size(), atQuarter + 1);
    EXPECT_FLOAT_EQ(loading.progress(), 0.9f * static_cast<float>(atQuarter + 1) / 60.0f);
    EXPECT_FLOAT_EQ(loading.fill(), std::min(1.0f, 0.75f + loading.progress()));
    EXPECT_EQ(loaded, 0);
    while (!loaded && creep < 200) {
        frame();
        ++creep;
    }
    EXPECT_EQ(ran.size(), 60u);
    EXPECT_EQ(loaded, 1);
    EXPECT_FLOAT_EQ(loading.fill(), 1.0f);
}

TEST_F(LoadingFixture, WithNoWorkTheHomeScreenFollowsTheQuarter) {
    Loading loading(*root, routines, random, {}, [this] { ++loaded; });
    loading.Start();
    int frames = 0;
    while (!loaded && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(loaded, 1);
    EXPECT_FLOAT_EQ(loading.fill(), 1.0f);
}

}  // namespace

// Nine steps: 0.9 x 9 / 9 is not exactly 0.9 in floats; the home screen must
// still open once the last step ran.
TEST_F(LoadingFixture, AnyNumberOfStepsReachesTheActivationPoint) {
    for (int count : {3, 7, 9, 11}) {
        engine::Node* page = engine::LayoutLoader::load("layouts/loading.json", canvas);
        ASSERT_TRUE(page);
        bool done = false;
        Loading loading(*page, routines, random, steps(count), [&] { done = true; });
        loading.Start();
        for (int i = 0; i < 200 && !done; ++i)
            frame();
        EXPECT_TRUE(done) << count << " steps";
    }
}
