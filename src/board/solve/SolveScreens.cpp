#include "board/solve/SolveScreens.h"

#include "engine/tween/TweenManager.h"

namespace game {

SolveScreens::SolveScreens(engine::TweenManager& tweens) : tweens(tweens) {}

void SolveScreens::advance(float dt) {
    // An untimed clock still counts, for the seconds a game took.
    if (running) elapsed += dt;
}

bool SolveScreens::outOfTime() const {
    // The clock shows 00:00 at levelTime seconds and gives up one second later.
    return levelTime <= UnlimitedSeconds && elapsed >= static_cast<float>(levelTime) + 1.0f;
}

void SolveScreens::Show(int seconds) {
    levelTime = seconds;
    elapsed = 0;
    reason.clear();
    running = true;
}

engine::Sequence& SolveScreens::SettleResult() {
    running = false;
    return tweens.sequence();
}

engine::Sequence& SolveScreens::addExtraTime(int seconds) {
    levelTime += seconds;
    return tweens.sequence();
}

void SolveScreens::Show(const std::string& why) {
    running = false;
    if (reason.empty()) reason = why;
}

}  // namespace game
