/*
 * Drives sequences with a clock stepped by hand and checks values and the event log after each
 * step. The fixture's tweens are linear, so the distance covered is the time spent in a step
 * divided by its length, times the whole distance. Steps are handed to a sequence before it
 * starts; from then on time flows through it into its steps, and what one step does not use goes
 * to the next. Later tests cover loops, nesting, killing and refused changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

using engine::EaseType;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;

namespace {

// Two floats driven by linear tweens, and a log of what happened in which order.
struct SequenceTiming : ::testing::Test {
    TweenManager tweens;
    float a = 0;
    float b = 0;
    std::vector<std::string> events;

    // The tween keeps a reference to value and reads and writes it during updates, so value must
    // live as long as the tween runs. Without a name no completion is logged.
    Tween& linear(float& value, float end, float duration, std::string name = "") {
        Tween& tween = tweens
                           .to<float>([&value] { return value; }, [&value](float v) { value = v; },
                                      end, duration)
                           .setEase(EaseType::Linear);
        if (!name.empty()) tween.onComplete([this, name] { events.push_back(name); });
        return tween;
    }
    auto mark(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

}  // namespace

TEST_F(SequenceTiming, LeftoverTimeRunsIntoTheNextStep) {
    Sequence& seq = tweens.sequence();
    seq.append(linear(a, 1, 0.25f, "a")).append(linear(b, 1, 0.5f, "b"));
    seq.onComplete(mark("done"));
    tweens.update(0.3f);
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.1f) << "b got the 0.05 s left after a ended";
    tweens.update(0.45f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "done"}));
}

TEST_F(SequenceTiming, LaterStepReadsItsStartWhenItBegins) {
    // Two steps on one value: the second starts from where the first left it.
    Sequence& seq = tweens.sequence();
    // At 1.5 s the second step is halfway from 10 to 0. Had it read its start when it was made, it
    // would run from 0 to 0 and leave a at 0.
    seq.append(linear(a, 10, 1)).append(linear(a, 0, 1));
    tweens.update(1.5f);
    EXPECT_FLOAT_EQ(a, 5);
}

TEST_F(SequenceTiming, JoinInsertAndIntervalPlaceSteps) {
    float c = 0;
    Sequence& seq = tweens.sequence();
    // On the timeline a runs from 0 to 1, b from 0 to 0.5, c from 0.25 to 0.5 and the interval
    // from 1 to 1.5. Here the join and the inserts do not move the end, so the last callback sits
    // at 1.5.
    seq.append(linear(a, 1, 1, "a"))
        .join(linear(b, 1, 0.5f, "b joined"))
        .appendInterval(0.5f)
        .appendCallback(mark("after interval"))
        .insert(0.25f, linear(c, 1, 0.25f, "c inserted"))
        .insertCallback(0.1f, mark("at 0.1"));
    EXPECT_FLOAT_EQ(seq.duration(), 1.5f);
    tweens.update(0.2f);
    EXPECT_FLOAT_EQ(a, 0.2f);
    EXPECT_FLOAT_EQ(b, 0.4f) << "the joined tween runs with the first one";
    EXPECT_EQ(c, 0) << "the inserted tween has not begun";
    // Now at 0.375 s, c is 0.125 s into its 0.25 s.
    tweens.update(0.175f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    // At 0.5 s b and c end together, and b, which began and was added first, is logged first.
    tweens.update(0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.1", "b joined", "c inserted"}));
    // The clock goes to 1.2 s, then 1.45 s, then 1.7 s: past the end of a, inside the interval,
    // past the end of the sequence.
    tweens.update(0.7f);
    EXPECT_EQ(events.back(), "a");
    tweens.update(0.25f);
    EXPECT_TRUE(seq.isActive()) << "the interval is still running";
    tweens.update(0.25f);
    EXPECT_EQ(events.back(), "after interval");
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(SequenceTiming, CallbacksFireOnceEvenWhenABigStepSkipsThem) {
    int at0 = 0, at05 = 0, atEnd = 0;
    Sequence& seq = tweens.sequence();
    seq.insertCallback(0, [&] { ++at0; })
        .insertCallback(0.5f, [&] { ++at05; })
        .append(linear(a, 1, 1))
        .appendCallback([&] { ++atEnd; });
    tweens.update(0.5f);
    EXPECT_EQ(at0, 1);
    EXPECT_EQ(at05, 1) << "a callback exactly at the frame's end runs in that frame";
    tweens.update(0.25f);
    tweens.update(5);
    tweens.update(5);
    EXPECT_EQ(at0, 1);
    EXPECT_EQ(at05, 1);
    EXPECT_EQ(atEnd, 1);

    // One step over the whole sequence runs every callback once.
    int count = 0;
    Sequence& jump = tweens.sequence();
    jump.insertCallback(0.2f, [&] { ++count; }).insertCallback(0.4f, [&] { ++count; });
    jump.appendInterval(0.6f);
    tweens.update(10);
    EXPECT_EQ(count, 2);
}

TEST_F(SequenceTiming, LoopsRunCallbacksEachLoopAndCarryLeftover) {
    int calls = 0;
    int completes = 0;
    Sequence& seq = tweens.sequence();
    seq.append(linear(a, 1, 1, "step"))
        .insertCallback(0.5f, [&] { ++calls; })
        .setLoops(3)
        .onComplete([&] { ++completes; });
    tweens.update(1.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(a, 0.25f) << "the second loop restarted from 0 and played 0.25 s";
    tweens.update(1.5f);  // to 2.75: crosses 1.5 and 2.5
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(a, 0.75f);
    // 3.75 s is past the third loop's end at 3 s. The value stays at the end of the last loop
    // instead of restarting.
    tweens.update(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "step"}))
        << "a nested tween completes in every loop";
}

TEST_F(SequenceTiming, YoyoSequencePlaysItsTweensBackwards) {
    Sequence& seq = tweens.sequence();
    seq.append(linear(a, 1, 1)).append(linear(b, 1, 1)).setLoops(2, LoopType::Yoyo);
    // One pass takes 2 s, so this is 0.5 s into the way back, which undoes b first. At 3.5 s b is
    // back at 0 and a is halfway.
    tweens.update(2.5f);
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    tweens.update(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    tweens.update(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(SequenceTiming, EmptySequenceCompletesOnTheNextUpdate) {
    int completes = 0;
    tweens.sequence().onComplete([&] { ++completes; });
    EXPECT_EQ(completes, 0);
    tweens.update(0.016f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTiming, NestedSequencesAndDelays) {
    Sequence& inner = tweens.sequence();
    inner.append(linear(b, 1, 0.5f)).appendCallback(mark("inner end"));
    Sequence& outer = tweens.sequence();
    // The inner delay counts in the outer length: 0.5 + 0.25 + 0.5 = 1.25. b therefore begins at
    // 0.75 s and is halfway at 1 s.
    outer.append(linear(a, 1, 0.5f)).append(inner.setDelay(0.25f)).onComplete(mark("outer end"));
    EXPECT_FLOAT_EQ(outer.duration(), 1.25f);
    tweens.update(1);
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    tweens.update(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(SequenceTiming, NestedTweensAreNotUpdatedOnTheirOwn) {
    Tween& tween = linear(a, 1, 1).setId("nested");
    Sequence& seq = tweens.sequence();
    seq.appendInterval(1).append(tween);
    tweens.update(0.5f);
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(tweens.isTweening("nested")) << "the sequence owns it now";
    EXPECT_EQ(tweens.killById("nested"), 0);
    tweens.update(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTiming, KillWithCompleteSetsEveryEndButRunsOnlyTheSequenceCallback) {
    int completes = 0;
    Sequence& seq = tweens.sequence();
    seq.append(linear(a, 1, 1, "a")).appendCallback(mark("step")).append(linear(b, 2, 1, "b"));
    seq.onComplete([&] { ++completes; });
    tweens.update(0.5f);
    // b has not begun at 0.5 s, yet it too is set to its end.
    seq.kill(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(events.empty()) << "steps skipped over are not run";
}

TEST_F(SequenceTiming, RefusesChangesOnceStartedAndTweensThatAreTaken) {
    engine::LogCapture log;
    Tween& tween = linear(a, 1, 1);
    Sequence& first = tweens.sequence();
    first.append(tween);
    Sequence& second = tweens.sequence();
    second.append(tween);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "a tween can go into one sequence only, before it starts"));
    EXPECT_FLOAT_EQ(second.duration(), 0);
    // Appending a sequence to itself adds nothing: the length is still 1 at the end of the test.
    first.append(first);
    tweens.update(0.1f);
    first.appendInterval(1);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error, "a sequence cannot change once it has started"));
    EXPECT_FLOAT_EQ(first.duration(), 1);
}
