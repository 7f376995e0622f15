#pragma once

#include <string_view>

namespace game {

// A booster's unlock moment, stored as a player value per booster ("hint",
// "undo"; PlayerValue::HintUnlockMoment, UndoUnlockMoment): 0 never shown, 1
// shown and its button glowing, 2 used at least once. Shown once, ever.
class BoosterUnlocks {
public:
    static bool shown(std::string_view booster);
    static void setShown(std::string_view booster);
    // The button glows from the unlock moment until the booster's first use.
    static bool glowing(std::string_view booster);
    static void setUsed(std::string_view booster);
};

}  // namespace game
