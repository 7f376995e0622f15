#include <gtest/gtest.h>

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

TEST_F(LoadingFixture, TheBarCreepsToAQuarterThenFollowsTheSteps) {
    ASSERT_TRUE(root);
    Loading loading(*root, routines, random, steps(4), [this] {
        ++loaded;
        ran.push_back("loaded");
    });
    ASSERT_TRUE(loading.slider);
    loading.Start();

    // The first quarter: small random steps of 0.005 to 0.007 a frame, the
    // last one cut at 0.25, and no loading work yet.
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
        EXPECT_TRUE(ran.empty());
    }
    EXPECT_FLOAT_EQ(loading.fill(), 0.25f);
    EXPECT_GE(frames, 34);
    EXPECT_LE(frames, 50);
    EXPECT_FLOAT_EQ(loading.slider->fillAmount, 0.25f);

    // Then one step a frame: the bar shows three quarters plus the progress.
    frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"step 0"}));
    EXPECT_FLOAT_EQ(loading.progress(), 0.225f);
    EXPECT_FLOAT_EQ(loading.fill(), 0.975f);
    frame();
    frame();
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_FLOAT_EQ(loading.fill(), 1.0f);
    EXPECT_EQ(loaded, 0);
    frame();
    EXPECT_EQ(ran.back(), "loaded");
    EXPECT_EQ(ran.size(), 5u);
    EXPECT_TRUE(loading.isDone());
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(routines.runningCount(), 0u);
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
