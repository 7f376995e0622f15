#include "services/LogPolicy.h"

#include <gtest/gtest.h>

using game::LOGLEVEL;

// The mediation library's loading events pass at the level's rate; every
// other event, and every event while the exception is on, always passes.
TEST(LogPolicy, SampledEventsPassAtTheirLevelsRateOverManyDraws) {
    struct Case {
        LOGLEVEL level;
        const char* event;
        bool exception;
        double rate, tolerance;
    };
    constexpr int Draws = 200000;
    for (const Case& c : {
             Case{LOGLEVEL::ONE_PERCENT, "ad_load_failed", false, 0.01, 0.002},
             Case{LOGLEVEL::HALF, "ad_load_success", false, 0.5, 0.01},
             Case{LOGLEVEL::ONE_TENTH, "ad_load_delay", false, 0.1, 0.005},
             Case{LOGLEVEL::THOUSANDTH, "ad_load_failed", false, 0.001, 0.0005},
             Case{LOGLEVEL::OFF, "ad_load_failed", false, 0, 0},
             Case{LOGLEVEL::FULL, "ad_load_failed", false, 1, 0},
             Case{LOGLEVEL::OFF, "ad_load_failed", true, 1, 0},
             Case{LOGLEVEL::OFF, "game_start", false, 1, 0},
         }) {
        game::LogPolicy policy(42);
        policy.setLogLevel(c.level);
        policy.exception = c.exception;
        int passed = 0;
        for (int i = 0; i < Draws; ++i)
            passed += policy.ShouldLog(c.event);
        EXPECT_NEAR(static_cast<double>(passed) / Draws, c.rate, c.tolerance)
            << c.event << " at level " << static_cast<int>(c.level);
    }
    // The level starts at one in a hundred.
    game::LogPolicy fresh;
    EXPECT_EQ(fresh.logLevel(), LOGLEVEL::ONE_PERCENT);
    EXPECT_FLOAT_EQ(fresh.ratio(), 0.01f);
}
