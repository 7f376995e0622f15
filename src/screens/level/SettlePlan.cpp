#include "screens/level/SettlePlan.h"

namespace game {

SettlePlan SettlePlan::of(int secondsLeft) {
    SettlePlan plan;
    if (secondsLeft > UnlimitedSeconds || secondsLeft < 0) return plan;
    const int t = secondsLeft / 15;
    plan.timeStars = t;
    // More stars fly as pairs of icons, each icon worth more.
    if (t <= 30) {
        plan.icons = t / 3;
        plan.step = 3;
    } else if (t <= 60) {
        plan.icons = 2 * (t / 7);
        plan.step = 3.5f;
    } else if (t <= 90) {
        plan.icons = 2 * (t / 9);
        plan.step = 4.5f;
    } else if (t <= 120) {
        plan.icons = 2 * (t / 11);
        plan.step = 5.5f;
    } else if (t <= 180) {
        plan.icons = 2 * (t / 15);
        plan.step = 7.5f;
    } else {
        plan.icons = 24;
        plan.step = static_cast<float>(t) / 24.0f;
    }
    return plan;
}

}  // namespace game
