/*
 * Steps one tween at a time with a hand-driven clock and checks its value, elapsed time and
 * completion count. A tween waits out its delay, reads its start value, then moves; time beyond a
 * delay or a loop carries over into what follows. The update that finishes a tween lands on the
 * end value itself, which is why ends are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"

using engine::EaseType;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;

namespace {

// One float driven by tweens, with a count of completions.
struct TweenTiming : ::testing::Test {
    TweenManager tweens;
    float value = 0;
    int completions = 0;

    Tween& linearTo(float end, float duration) {
        return tweens
            .to<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .setEase(EaseType::Linear)
            .onComplete([this] { ++completions; });
    }
};

}  // namespace

TEST_F(TweenTiming, MovesWithTheClockAndLandsExactly) {
    Tween& tween = linearTo(10, 1);
    EXPECT_EQ(value, 0) << "nothing moves before the first update";
    tweens.update(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_FLOAT_EQ(tween.elapsed(), 0.25f);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    tweens.update(0.5f);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    tweens.update(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTiming, SixtyFramesOfOneSixtiethLandOnTheLastFrame) {
    linearTo(1, 1);
    // 1/60 is not exact in floating point, so sixty of them may not add up to exactly 1. The tween
    // still has to end on the 60th, but not on the 59th.
    for (int i = 0; i < 59; ++i)
        tweens.update(1.0f / 60);
    EXPECT_EQ(completions, 0);
    tweens.update(1.0f / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    tweens.to<float>([this] { return value; }, [this](float v) { value = v; }, 1, 1);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTiming, CustomCurveShapesProgress) {
    // This replaces the linear ease set by the fixture. Progress 0.4 maps to 0 and 0.6 to 1.
    linearTo(1, 1).setEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    tweens.update(0.4f);
    EXPECT_EQ(value, 0);
    tweens.update(0.2f);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTiming, DelayWaitsThenReadsTheStartValue) {
    Tween& tween = linearTo(10, 1).setDelay(0.5f);
    tweens.update(0.25f);
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_TRUE(tween.isActive());
    value = 4;  // changed during the delay: the tween starts from here
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(value, 4 + 6 * 0.25f) << "the delay's leftover 0.25 s is played";
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(tween.elapsed(), 1.25f) << "the delay counts";
    // Delay and duration together, 0.5 + 1 s, are used up here.
    tweens.update(0.25f);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTiming, RestartLoopsCarryLeftoverIntoTheNextLoop) {
    linearTo(1, 1).setLoops(3);
    tweens.update(1.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tweens.update(1.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_EQ(completions, 0);
    tweens.update(0.5f);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, YoyoLoopsPlayBackAndEndWhereTheLastLoopEnds) {
    linearTo(1, 1).setLoops(2, LoopType::Yoyo);
    // This is 0.25 s into the way back from 1, hence 0.75.
    tweens.update(1.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    tweens.update(0.75f);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
    Tween& tween = linearTo(1, 0.5f).setLoops(-1);
    // 10 s make twenty loops of 0.5 s, so the value is back at about the start of a loop.
    for (int i = 0; i < 100; ++i)
        tweens.update(0.1f);
    EXPECT_TRUE(tween.isActive());
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(value, 0, 1e-3f);
}

TEST_F(TweenTiming, ZeroLengthTweenCompletesInItsFirstUpdate) {
    linearTo(5, 0);
    EXPECT_EQ(value, 0);
    // Even an update of no time is enough, but making the tween does not set the value.
    tweens.update(0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, ZeroLengthTweenWithDelayCompletesWhenTheDelayEnds) {
    linearTo(5, 0).setDelay(0.3f);
    tweens.update(0.2f);
    EXPECT_EQ(completions, 0);
    tweens.update(0.2f);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, RelativeAndFrom) {
    value = 2;
    // Relative adds the given end to the start: 2 + 3 = 5.
    linearTo(3, 1).setRelative();
    tweens.update(1);
    EXPECT_EQ(value, 5);

    // From: jumps to the given value and comes back to where it was.
    linearTo(0, 1).from();
    // It runs from 0 back to 5, so a quarter of the way is 1.25.
    tweens.update(0.25f);
    EXPECT_FLOAT_EQ(value, 1.25f);
    tweens.update(0.75f);
    EXPECT_EQ(value, 5);

    tweens.fromTo<float>([this](float v) { value = v; }, 10, 20, 1).setEase(EaseType::Linear);
    tweens.update(0.5f);
    EXPECT_EQ(value, 15);
}

TEST_F(TweenTiming, OnUpdateRunsEveryFrameItMoves) {
    int updates = 0;
    linearTo(1, 1).setDelay(0.2f).onUpdate([&] { ++updates; });
    tweens.update(0.1f);
    EXPECT_EQ(updates, 0) << "still waiting";
    tweens.update(0.3f);
    tweens.update(0.3f);
    // At 1.3 s this passes the end at 1.2 s and counts as the third; the next update finds the
    // tween over.
    tweens.update(0.6f);
    tweens.update(0.6f);
    EXPECT_EQ(updates, 3);
}

TEST_F(TweenTiming, KillWithCompleteLandsAndReportsOnce) {
    Tween& tween = linearTo(10, 1);
    tweens.update(0.5f);
    tween.kill(true);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    tween.kill(true);
    tweens.update(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, KillWithoutCompleteLeavesTheValue) {
    Tween& tween = linearTo(10, 1);
    tweens.update(0.5f);
    tween.kill();
    EXPECT_FALSE(tween.isActive());
    tweens.update(1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTiming, KillWithCompleteBeforeTheFirstUpdateStillReadsTheStart) {
    value = 1;
    // The kill skips the 5 s delay but still takes the start of 1, so the end is 1 + 2 = 3.
    linearTo(2, 1).setRelative().setDelay(5);
    tweens.killAll(true);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completions, 1);
}
