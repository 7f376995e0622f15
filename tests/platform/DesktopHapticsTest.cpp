/*
 * Plays a fixed list of haptic kinds and checks that history, counts, total and listener agree,
 * then that a removed listener hears nothing more while counting goes on.
 */
#include "platform/DesktopHaptics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

// Without SDL's game-controller subsystem started the rumble is skipped, and
// every request is still counted and told.
TEST(DesktopHaptics, RecordsEveryRequestInOrderAndTellsObservers) {
    DesktopHaptics haptics;
    std::vector<HapticKind> told;
    int id = haptics.addListener([&](HapticKind kind) { told.push_back(kind); });

    // LightImpact comes twice, so merged repeats or a mere seen flag would fail the checks below.
    const std::vector<HapticKind> played = {HapticKind::MediumImpact, HapticKind::LightImpact,
                                            HapticKind::LightImpact, HapticKind::Selection};
    for (HapticKind kind : played)
        haptics.play(kind);

    EXPECT_EQ(haptics.history(), played);
    EXPECT_EQ(told, played);
    EXPECT_EQ(haptics.count(HapticKind::Selection), 1);
    EXPECT_EQ(haptics.count(HapticKind::LightImpact), 2);
    EXPECT_EQ(haptics.count(HapticKind::MediumImpact), 1);
    EXPECT_EQ(haptics.total(), 4);

    haptics.removeListener(id);
    haptics.play(HapticKind::Selection);
    // Still the four from before, though the count on the next line has grown.
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(haptics.count(HapticKind::Selection), 2);
}
