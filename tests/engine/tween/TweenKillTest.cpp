/*
 * Ends tweens early by id, by target, all at once or through a reference, from outside an update
 * and from callbacks within one. The manager updates tweens in the order they were made, which
 * decides whether a killed tween has already moved in that frame, so the order of making matters
 * in the tests that kill from callbacks. Plain kills leave the value where it is, while kills with
 * complete set the end and run the on-complete. The fixture counts completions so that doubled or
 * missing ones show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

using engine::EaseType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;

namespace {

// Floats moved by linear one-second tweens, with a count of completions each.
struct TweenKills : ::testing::Test {
    TweenManager tweens;
    float a = 0, b = 0, c = 0;
    int doneA = 0, doneB = 0, doneC = 0;

    // With value at 0, a one-second tween stands at t after t seconds, since it goes linearly to
    // 1. Both references are kept by the callbacks. A second onComplete on the returned tween
    // replaces this counter, so a test that sets its own has to count there as well.
    Tween& move(float& value, int& done, float duration = 1) {
        return tweens
            .to<float>([&value] { return value; }, [&value](float v) { value = v; }, 1, duration)
            .setEase(EaseType::Linear)
            .onComplete([&done] { ++done; });
    }
};

}  // namespace

TEST_F(TweenKills, ByIdAndByTargetReachEveryMatchAndOnlyThem) {
    int node = 0, other = 0;
    move(a, doneA).setId("move").setTarget(&node);
    move(b, doneB).setId("move");
    move(c, doneC).setTarget(&other);
    tweens.update(0.5f);
    EXPECT_TRUE(tweens.isTweening("move"));
    EXPECT_EQ(tweens.killById("move"), 2);
    EXPECT_FALSE(tweens.isTweening("move"));
    EXPECT_EQ(tweens.killByTarget(&node), 0) << "already killed";
    EXPECT_EQ(tweens.killByTarget(&other, true), 1);
    EXPECT_EQ(c, 1);
    tweens.update(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(doneA + doneB, 0);
    EXPECT_EQ(doneC, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenKills, ATweenKillingItselfInOnUpdateStopsAtOnce) {
    Tween* self = nullptr;
    int updates = 0;
    // The callback holds the variable self, not its value at this point. It is set before the
    // first update, so it points to the tween when the callback runs.
    self = &move(a, doneA).onUpdate([&] {
        if (++updates == 2) self->kill();
    });
    for (int i = 0; i < 5; ++i)
        tweens.update(0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(a, 0.2f);
    EXPECT_EQ(doneA, 0);
}

TEST_F(TweenKills, KillingALaterTweenFromACallbackSkipsItThisFrame) {
    // This tween has to be made before the victim: in the other order b would already have moved
    // to 0.5.
    move(a, doneA).onUpdate([&] { tweens.killById("victim"); });
    move(b, doneB).setId("victim");
    tweens.update(0.5f);
    EXPECT_EQ(b, 0) << "killed before its turn in the same update";
    tweens.update(0.5f);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(a, 1);
}

TEST_F(TweenKills, KillAllFromAnOnCompleteStopsTheRest) {
    move(a, doneA, 0.5f).onComplete([&] {
        ++doneA;
        tweens.killAll();
    });
    move(b, doneB);
    Sequence& seq = tweens.sequence();
    int calls = 0;
    seq.appendInterval(0.5f).appendCallback([&] { ++calls; });
    // a ends exactly at 0.5 s, and so does the sequence's interval. Since a is older, its killAll
    // comes before the callback that is due in the same update.
    tweens.update(0.5f);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(calls, 0);
    tweens.update(1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenKills, ASequenceCallbackKillingItsSequenceStopsTheRest) {
    int before = 0, after = 0, completes = 0;
    Sequence& seq = tweens.sequence().setId("hint sequence");
    // These three callbacks sit at time 0, so they are due in the same step, and the kill must
    // take effect between two of them.
    seq.appendCallback([&] { ++before; })
        .appendCallback([&] { tweens.killById("hint sequence"); })
        .appendCallback([&] { ++after; })
        .append(move(a, doneA))
        .onComplete([&] { ++completes; });
    tweens.update(2);
    tweens.update(2);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(doneA + completes, 0);
}

TEST_F(TweenKills, ANestedTweenKillingItsOuterSequenceStopsEverythingInside) {
    Sequence& outer = tweens.sequence();
    Sequence& inner = tweens.sequence();
    int calls = 0;
    inner.append(move(a, doneA, 0.5f).onComplete([&] { outer.kill(); }))
        .appendCallback([&] { ++calls; })
        .append(move(b, doneB));
    outer.append(inner).append(move(c, doneC));
    // The step is longer than both sequences together, 2.5 s, so everything in them would run
    // without the kill at 0.5 s.
    tweens.update(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(calls, 0) << "the killed sequence's own steps stop too";
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
}

TEST_F(TweenKills, KillWithCompleteFromACallbackRunsOnCompleteOnce) {
    // A handle, since the victim is gone once the update that ended it is over.
    std::weak_ptr<Tween> victim = move(b, doneB).handle();
    move(a, doneA).onUpdate([&] {
        if (auto tween = victim.lock()) {
            tween->kill(true);
            tween->kill(true);
        }
    });
    // b was made first and moves to 0.25 before a's callback completes it twice. The second update
    // runs the callback again, to show that a later call adds no completion either.
    tweens.update(0.25f);
    tweens.update(0.25f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(doneB, 1);
}

TEST_F(TweenKills, RestartingUnderTheSameIdFromOnCompleteKeepsTheNewTween) {
    // The slot-spin pattern: an on-complete that kills its id and starts the next round.
    int rounds = 0;
    // spin is captured by reference so that it can call itself, and has to outlive the last update
    // that completes a round.
    std::function<void()> spin = [&] {
        tweens.killById("rotation_7");
        tweens.to<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1)
            .setId("rotation_7")
            .onComplete([&] {
                ++rounds;
                spin();
            });
    };
    spin();
    tweens.update(1);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(tweens.isTweening("rotation_7"));
    // Completing by id runs the on-complete, which starts a new round: that one survives.
    EXPECT_EQ(tweens.killById("rotation_7", true), 1);
    EXPECT_EQ(rounds, 2);
    EXPECT_TRUE(tweens.isTweening("rotation_7"));
    // Each of these updates finishes one round, because the tween made in the callback waits for
    // the next update: rounds goes from 2 to 3, then to 4.
    tweens.update(1);
    tweens.update(1);
    EXPECT_EQ(rounds, 4);
}

TEST_F(TweenKills, TweensMadeInACallbackStartInTheNextUpdate) {
    move(a, doneA, 0.5f).onComplete([&] {
        move(b, doneB);
        tweens.sequence().appendCallback([&] { ++doneC; });
    });
    tweens.update(0.75f);
    EXPECT_EQ(b, 0) << "the leftover 0.25 s is not handed to a new tween";
    EXPECT_EQ(doneC, 0);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(doneC, 1);
}

TEST_F(TweenKills, HandleOutlivesTheTweenSafely) {
    std::weak_ptr<Tween> handle = move(a, doneA).handle();
    EXPECT_FALSE(handle.expired());
    tweens.update(2);
    // No time passes here; it is one more pass of the manager, after which the handle must be
    // expired.
    tweens.update(0);
    EXPECT_TRUE(handle.expired());
}

TEST_F(TweenKills, KillByTargetFromACallbackCompletesTheSequenceAndItsSiblings) {
    int cube = 0;
    int after = 0, seqDone = 0;
    move(a, doneA).setTarget(&cube);
    Sequence& seq = tweens.sequence();
    seq.setTarget(&cube)
        .appendInterval(0.25f)
        .appendCallback([&] { EXPECT_EQ(tweens.killByTarget(&cube, true), 3); })
        .appendCallback([&] { ++after; })
        .onComplete([&] { ++seqDone; });
    move(b, doneB).setTarget(&cube);
    tweens.update(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1) << "completed by the kill before its own turn";
    EXPECT_EQ(doneA + doneB + seqDone, 3);
    EXPECT_EQ(after, 0) << "the sequence stops right after the step that killed it";
    tweens.update(1);
    EXPECT_EQ(doneA + doneB + seqDone + after, 3);
}

TEST_F(TweenKills, UpdateFromInsideACallbackIsRefused) {
    engine::LogCapture log;
    move(a, doneA).onUpdate([&] { tweens.update(1); });
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "the tweens cannot be updated from inside their own update"));
}

// Kills find tweens by the id and target they have now (set or changed after
// making, or given up when put into a sequence) and complete them in the
// order they were made, as a walk of every tween would.
TEST_F(TweenKills, KillsFollowIdsAndTargetsAsTheyAreNowInTheOrderOfMaking) {
    int first = 0, second = 0, third = 0;
    std::vector<std::string> order;
    auto moveNamed = [&](float& value, const char* name) -> Tween& {
        return tweens.to<float>([&value] { return value; }, [&value](float v) { value = v; }, 1, 1)
            .onComplete([&order, name] { order.push_back(name); });
    };
    Tween& ta = moveNamed(a, "a");
    Tween& tb = moveNamed(b, "b");
    Tween& tc = moveNamed(c, "c");
    // Tagged in another order than made, and a tag changed.
    tc.setId("x").setTarget(&third);
    ta.setId("old").setTarget(&first);
    tb.setId("x").setTarget(&second);
    ta.setId("x");
    tb.setTarget(&first);
    // The tags now are x and first for a, x and first for b, x and third for c, so nothing answers
    // to the replaced id or target.
    EXPECT_EQ(tweens.killById("old"), 0);
    EXPECT_EQ(tweens.killByTarget(&second), 0);
    EXPECT_EQ(tweens.killById("x", true), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tweens.killById("x"), 0) << "killed tweens answer no later kill";

    // Across several targets at once, each tween once, in the order of making;
    // a tween inside a sequence answers only through its sequence.
    order.clear();
    moveNamed(a, "d").setTarget(&second);
    Tween& inner = moveNamed(b, "e").setTarget(&first);
    moveNamed(c, "f").setTarget(&first);
    tweens.sequence().setTarget(&third).append(inner);
    // first is listed twice, but f counts once, and e no longer answers since it went into the
    // sequence. d lands before f although second comes later in the list.
    EXPECT_EQ(tweens.killByTargets({&first, &second, &first}, true), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"d", "f"}));
    EXPECT_EQ(tweens.killByTarget(&third), 1);
    tweens.update(0.1f);
    EXPECT_EQ(tweens.activeCount(), 0);
}
