#include <gtest/gtest.h>

#include "data/ClockStamp.h"
#include "data/DateTimeUtils.h"
#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using engine::DateTime;
using game::ClockStamp;

namespace {

constexpr const char* Key = "some_stamp";
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Day = 86400;

// Moves of the wall clock after a stamp written at 10:00, and the seconds
// counted after each: time lived on the clock never goes negative, restarts
// from where the clock went back, and a clock put right again finds the stamp
// exactly where it was.
TEST(ClockStamp, SecondsSinceAStampOverMovesOfTheClock) {
    struct Step {
        std::int64_t move;  // seconds the clock jumps (the step waits none)
        std::int64_t since;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"forward only", {{0, 0}, {60, 60}, {Day, Day + 60}}},
        {"back an hour", {{-Hour, 0}, {60, 60}, {Hour - 60, 0}}},
        {"back a day, then forward a day", {{30, 30}, {-Day, 0}, {600, 600}, {Day - 600, 30}}},
        {"back an hour, then back again", {{-Hour, 0}, {600, 600}, {-Hour, 0}, {120, 120}}},
        {"back to year 1", {{-63'800'000'000, 0}, {Hour, Hour}, {63'800'000'000 - Hour, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPreferenceStore store;
        engine::ManualClock clock{DateTime::fromFields(2026, 5, 4, 10, 0, 0)};
        ClockStamp::writeNow(store, Key, clock);
        for (const Step& step : c.steps) {
            clock.setLocal(clock.localNow().addSeconds(step.move));
            EXPECT_EQ(ClockStamp::secondsSince(store, Key, clock), step.since) << step.move;
        }
        // The stamp itself never moved.
        EXPECT_EQ(game::DateTimeUtils::readStamp(store, Key),
                  DateTime::fromFields(2026, 5, 4, 10, 0, 0));
    }
}

TEST(ClockStamp, AFarFutureStampCountsFromWhenItWasSeenAndANewStampEndsThat) {
    engine::MemoryPreferenceStore store;
    engine::ManualClock clock{DateTime::fromFields(2026, 5, 4, 10, 0, 0)};
    ClockStamp::write(store, Key, DateTime::fromFields(2099, 1, 1));
    EXPECT_EQ(ClockStamp::secondsSince(store, Key, clock), 0);
    clock.advanceSeconds(100);
    EXPECT_EQ(ClockStamp::secondsSince(store, Key, clock), 100);
    EXPECT_TRUE(store.hasKey(ClockStamp::behindKey(Key)));

    ClockStamp::writeNow(store, Key, clock);
    EXPECT_FALSE(store.hasKey(ClockStamp::behindKey(Key)));
    clock.advanceSeconds(5);
    EXPECT_EQ(ClockStamp::secondsSince(store, Key, clock), 5);

    // Absent or unreadable: nothing to count from.
    ClockStamp::erase(store, Key);
    EXPECT_EQ(ClockStamp::secondsSince(store, Key, clock), std::nullopt);
    store.setString(Key, "yesterday");
    EXPECT_EQ(ClockStamp::secondsSince(store, Key, clock), std::nullopt);
}

}  // namespace
