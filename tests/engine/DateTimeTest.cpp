#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/FrameClock.h"

using engine::DateTime;

TEST(DateTime, TextRoundTripKeepsWholeSeconds) {
    auto stamp = DateTime::fromFields(2026, 2, 28, 23, 59, 58);
    EXPECT_EQ(stamp.toString(), "2026-02-28 23:59:58");
    auto back = DateTime::parse(stamp.toString());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, stamp);
    EXPECT_EQ(stamp.addSeconds(2).toString(), "2026-03-01 00:00:00");
}

TEST(DateTime, RejectsMalformedText) {
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-02-30 10:00:00", "2026-01-01",
                            "2026-01-01 24:00:00", "2026-01-01 10:00:00x", "yesterday"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

TEST(DateTime, DifferenceAndMidnightBeforeEpoch) {
    auto a = DateTime::fromFields(1969, 12, 31, 12);
    EXPECT_EQ(a.date().toString(), "1969-12-31 00:00:00");
    EXPECT_EQ(DateTime::fromFields(1970, 1, 1) - a, 12 * 3600);
}

TEST(ManualClock, LocalTimeFollowsOffsetAndMoves) {
    engine::ManualClock clock(DateTime::fromFields(2026, 12, 23, 9, 0, 0), 3600);
    EXPECT_EQ(clock.localNow().toString(), "2026-12-23 09:00:00");
    EXPECT_EQ(clock.utcNow().toString(), "2026-12-23 08:00:00");
    clock.advanceSeconds(90.5);
    EXPECT_EQ(clock.localNow().toString(), "2026-12-23 09:01:30");
}

TEST(ManualClock, FrameSizedStepsAddUpToTheTimeTheyStandFor) {
    engine::ManualClock clock(DateTime::fromFields(2026, 12, 23, 9, 0, 0));
    const std::int64_t start = clock.utcMilliseconds();
    // An hour of 1/60 s frames: 216000 steps of 16.67 ms.
    for (int i = 0; i < 3600 * 60; ++i)
        clock.advanceSeconds(1.0 / 60.0);
    EXPECT_NEAR(double(clock.utcMilliseconds() - start), 3600000.0, 1.0);
}

TEST(FrameClock, CapsTheGameStepButNotRealTime) {
    engine::FrameClock clock;
    clock.advance(0.5f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), engine::FrameClock::MaxStep);
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.5);
    clock.restartScene();
    clock.advance(0.016f);
    EXPECT_NEAR(clock.timeSinceLevelLoad(), 0.016, 1e-6);
    EXPECT_EQ(clock.frameCount(), 2);
}
