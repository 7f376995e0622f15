#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

// What one life display shows: the count, the time to the next life and, for
// the home widgets, the unlimited-lives view. Missing labels are skipped.
struct LifeView {
    engine::Text* lifeCountDesp = nullptr;
    engine::Text* countDownText = nullptr;
    // Says what the label under it shows: what the time counts, or that the
    // stock is full.
    engine::Text* countDownCaption = nullptr;
    engine::Text* unlimitCountDownText = nullptr;
    engine::Node* unlimit = nullptr;
    engine::Node* normal = nullptr;
    // "Full" on the widgets, "Max" in the buy-lives pop-up.
    std::string fullText = "Full";
    std::string countingCaption = "Next life in";
    std::string fullCaption = "Lives";
    // The pop-up has no unlimited view.
    bool withUnlimited = true;
};

// The rules of lives: five at most, one back every 1080 seconds of the wall
// clock (also while the game is closed), unlimited for a bought period. The
// stamp "last_deduct_life" is the start of the interval now running and is
// absent while the stock is full.
class Lives {
public:
    static constexpr int MaxLives = 5;

    // What every place that spends a life calls (leaving or losing a level):
    // from a full stock the interval starts now; during unlimited lives the
    // count stays.
    static void spendLife(const engine::Clock& clock);

    // Grants `hours` of unlimited lives, added to a period still running, and
    // tops the stock up to five. The home widgets are refreshed.
    static void OnUnlimitLivePurchased(int hours, const engine::Clock& clock);

    // The regeneration routine of a life display: catches up with the time
    // that passed since the stamp, then counts down one second per step and
    // credits a life at zero. With the unlimited view it shows the time left
    // of unlimited lives instead while they run.
    static engine::Routine checkAndAddLife(LifeView view, const engine::Clock& clock);
    static engine::Routine unlimitCountDown(LifeView view, const engine::Clock& clock);

    // "17:59": minutes and seconds, each at least two digits.
    static std::string countDownText(int seconds);
    // "11h59m", "0h5m", "0m42s": unpadded, hours and minutes while either is set.
    static std::string unlimitText(long long seconds);
};

}  // namespace game
