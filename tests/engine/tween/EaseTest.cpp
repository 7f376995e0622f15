/*
 * Checks the easing function as a plain mapping from curve and progress to a value. One test
 * sweeps the whole enum for what the curves share, their ends; a table then pins values of single
 * curves, and the last test confirms that some curves leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::ease;
using engine::EaseType;

namespace {

struct Midpoint {
    EaseType type;
    float t;
    float expected;
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The sweep relies on the enum running without gaps from Linear to InOutBounce. A curve added
    // outside these two is not covered here.
    for (int i = int(EaseType::Linear); i <= int(EaseType::InOutBounce); ++i) {
        auto type = EaseType(i);
        EXPECT_EQ(ease(type, 0), 0) << i;
        EXPECT_EQ(ease(type, 1), 1) << i;
        // Out of range progress is held at the ends.
        EXPECT_EQ(ease(type, -0.5f), 0) << i;
        EXPECT_EQ(ease(type, 2), 1) << i;
        // Curves are continuous near the ends: no jump at the first or last step.
        EXPECT_NEAR(ease(type, 1e-5f), 0, 0.01f) << i;
        EXPECT_NEAR(ease(type, 1 - 1e-5f), 1, 0.01f) << i;
    }
}

TEST(Ease, KnownValues) {
    // The in-out rows off the middle show both halves: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at
    // 0.25, and 1 - 0.125 = 0.875 at 0.75. At 0.5 alone, a wrong half could go unnoticed.
    const Midpoint table[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {EaseType::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {EaseType::InOutSine, 0.5f, 0.5f},
        {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::InOutQuad, 0.75f, 0.875f},
        {EaseType::InCubic, 0.5f, 0.125f},
        {EaseType::OutCubic, 0.5f, 0.875f},
        {EaseType::InQuart, 0.5f, 0.0625f},
        {EaseType::OutQuint, 0.5f, 1 - 0.03125f},
        {EaseType::InExpo, 0.5f, 0.03125f},
        {EaseType::OutExpo, 0.5f, 1 - 0.03125f},
        {EaseType::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {EaseType::InBack, 0.5f, -0.0876975f},
        {EaseType::OutBack, 0.5f, 1.0876975f},
        {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::InBounce, 0.5f, 0.234375f},
        {EaseType::InOutCubic, 0.5f, 0.5f},
        {EaseType::InOutElastic, 0.5f, 0.5f},
    };
    for (const Midpoint& row : table)
        EXPECT_NEAR(ease(row.type, row.t), row.expected, 1e-5f)
            << "ease " << int(row.type) << " at " << row.t;
}

TEST(Ease, OvershootingCurvesLeaveTheRange) {
    // The back curves dip below 0 (in) or rise above 1 (out); elastic swings both ways.
    EXPECT_LT(ease(EaseType::InBack, 0.2f), 0);
    EXPECT_GT(ease(EaseType::OutBack, 0.8f), 1);
    EXPECT_GT(ease(EaseType::OutElastic, 0.1f), 1);
    EXPECT_LT(ease(EaseType::InElastic, 0.9f), 0);
}
