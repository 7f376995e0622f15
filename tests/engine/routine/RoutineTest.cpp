#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

// Steps the clock and the scheduler as the frame loop does.
struct Loop {
    FrameClock clock;
    RoutineScheduler routines{clock};
    void frame(float dt = 1.0f / 60.0f) {
        clock.advance(dt);
        routines.update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
};

Routine countSeconds(std::vector<int>& ticks, int n) {
    for (int i = 1; i <= n; ++i) {
        co_await WaitSeconds(1);
        ticks.push_back(i);
    }
}

Routine logFrames(std::vector<std::string>& log, std::string name, int n) {
    for (int i = 0; i < n; ++i) {
        log.push_back(name + std::to_string(i));
        co_await NextFrame();
    }
    log.push_back(name + " end");
}

Routine parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await logFrames(log, "child", 2);
    log.push_back("parent after child");
    co_await NextFrame();
    log.push_back("parent end");
}

}  // namespace

TEST(Routine, RunsToTheFirstWaitAtStartThenOncePerFrame) {
    Loop loop;
    std::vector<std::string> log;
    RoutineId id = loop.routines.start(logFrames(log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    loop.frame();
    EXPECT_EQ(log.back(), "a1");
    loop.frame();
    EXPECT_EQ(log.back(), "a end");
    EXPECT_FALSE(loop.routines.isRunning(id));
    EXPECT_EQ(loop.routines.runningCount(), 0u);
}

TEST(Routine, WaitSecondsIsExactUnderAFixedStep) {
    Loop loop;
    std::vector<int> ticks;
    loop.routines.start(countSeconds(ticks, 3));
    loop.frames(59);
    EXPECT_TRUE(ticks.empty());
    loop.frame();
    EXPECT_EQ(ticks, (std::vector<int>{1}));
    loop.frames(120);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
}

TEST(Routine, AwaitingAnotherRoutineRunsItToItsEndFirst) {
    Loop loop;
    std::vector<std::string> log;
    loop.routines.start(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child0"}));
    loop.frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child0", "child1", "child end",
                                             "parent after child"}));
    loop.frame();
    EXPECT_EQ(log.back(), "parent end");
}

TEST(Routine, StopByHandleAndFromInsideAnother) {
    Loop loop;
    std::vector<int> ticks;
    RoutineId counting = loop.routines.start(countSeconds(ticks, 10));
    auto stopper = [&]() -> Routine {
        co_await WaitSeconds(2.5);
        loop.routines.stop(counting);
    };
    loop.routines.start(stopper());
    loop.frames(60 * 5);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(loop.routines.isRunning(counting));
}

TEST(Routine, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    Loop loop;
    Node root("root");
    Node* panel = root.createChild("panel");
    Node* timer = panel->createChild("timer");
    std::vector<int> a, b;
    loop.routines.start(countSeconds(a, 10), timer);
    loop.frames(60);
    panel->setActive(false);
    loop.frames(120);
    EXPECT_EQ(a, (std::vector<int>{1}));
    EXPECT_EQ(loop.routines.start(countSeconds(b, 1), timer), 0u);

    panel->setActive(true);
    loop.routines.start(countSeconds(b, 10), timer);
    root.destroyChild(panel);
    loop.frames(120);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(loop.routines.runningCount(), 0u);
}

TEST(Routine, RoutinesStartedDuringAnUpdateWaitForTheNextFrame) {
    Loop loop;
    std::vector<std::string> log;
    auto starter = [&]() -> Routine {
        co_await NextFrame();
        loop.routines.start(logFrames(log, "late", 1));
    };
    loop.routines.start(starter());
    loop.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late0"}));
    loop.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late0", "late end"}));
}
