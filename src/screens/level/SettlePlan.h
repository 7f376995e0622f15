#pragma once

namespace game {

// How the seconds left on a won level turn into stars: one star per full 15
// seconds, shown by a number of flying icons while the clock counts the
// stars down in steps.
struct SettlePlan {
    int timeStars = 0;
    int icons = 0;
    float step = 3;

    // Above this many seconds a level has no time limit.
    static constexpr int UnlimitedSeconds = 100000;

    static SettlePlan of(int secondsLeft);
};

}  // namespace game
