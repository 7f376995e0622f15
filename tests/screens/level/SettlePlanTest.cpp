#include <gtest/gtest.h>

#include "screens/level/SettlePlan.h"

using game::SettlePlan;

TEST(SettlePlan, SecondsLeftToStarsIconsAndStep) {
    struct Case {
        int seconds;
        int stars, icons;
        float step;
    } cases[] = {
        {0, 0, 0, 3},
        {14, 0, 0, 3},
        {15, 1, 0, 3},
        {44, 2, 0, 3},
        {45, 3, 1, 3},
        {100, 6, 2, 3},
        {450, 30, 10, 3},
        {465, 31, 8, 3.5f},
        {900, 60, 16, 3.5f},
        {915, 61, 12, 4.5f},
        {1350, 90, 20, 4.5f},
        {1365, 91, 16, 5.5f},
        {1800, 120, 20, 5.5f},
        {1815, 121, 16, 7.5f},
        {2700, 180, 24, 7.5f},
        {2715, 181, 24, 181.0f / 24},
        {3000, 200, 24, 200.0f / 24},
    };
    for (const Case& c : cases) {
        SettlePlan plan = SettlePlan::of(c.seconds);
        EXPECT_EQ(plan.timeStars, c.stars) << c.seconds;
        EXPECT_EQ(plan.icons, c.icons) << c.seconds;
        EXPECT_FLOAT_EQ(plan.step, c.step) << c.seconds;
    }
    // Untimed levels earn nothing.
    EXPECT_EQ(SettlePlan::of(100001).timeStars, 0);
    EXPECT_EQ(SettlePlan::of(100001).icons, 0);
}
