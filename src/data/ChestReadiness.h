#pragma once

#include <optional>

#include "engine/prefs/PreferenceStore.h"

namespace game {

// When the star chest and the level chest are ready. Star chest i covers the
// stars from (i - 1) x 1000 to i x 1000; level chest i comes with level 5 i.
// A chest is ready until its "opened" key is written; the lowest ready one
// goes first.
class ChestReadiness {
public:
    static constexpr int StarsPerChest = 1000;
    static constexpr int LevelsPerChest = 5;

    // The lowest star chest the stars fill that was not opened, if any.
    static std::optional<int> readyStarChest(int stars, const engine::PreferenceStore& store);
    // The lowest level chest the level has reached that was not opened, if any.
    static std::optional<int> readyLevelChest(int level, const engine::PreferenceStore& store);
    // The stars the star chest keeps of `stars`: a filled chest keeps only its
    // own 1000s, the stars past its end are dropped.
    static int starsKept(int stars, const engine::PreferenceStore& store);
};

}  // namespace game
