#pragma once

#include <optional>
#include <string>

#include "data/ChestReadiness.h"
#include "engine/prefs/PreferenceStore.h"
#include "screens/common/StarFlight.h"

namespace game {

// When the star chest and the level chest are ready, and how the star count
// climbs while stars fly into the star chest. Star chest i covers the stars
// from (i - 1) x 1000 to i x 1000; level chest i comes with level 5 i. A chest
// is ready until its "opened" key is written; the lowest ready one goes first.
class ChestRules {
public:
    static constexpr int StarsPerChest = ChestReadiness::StarsPerChest;
    static constexpr int LevelsPerChest = ChestReadiness::LevelsPerChest;
    static constexpr int MinFlyingStars = 3;
    static constexpr int MaxFlyingStars = 8;
    static constexpr float StarGapSeconds = StarFlight::GapSeconds;
    static constexpr float FlightTailSeconds = 1.5f;

    static std::string starChestKey(int chest);
    static std::string levelChestKey(int chest);

    // The lowest star chest the stars fill that was not opened, if any.
    static std::optional<int> readyStarChest(int stars, const engine::PreferenceStore& store);
    // The lowest level chest the level has reached that was not opened, if any.
    static std::optional<int> readyLevelChest(int level, const engine::PreferenceStore& store);
    // The level the next level chest comes with: the first multiple of five
    // above `level` (10 for levels 5 to 9).
    static int nextChestLevel(int level);

    // Stars that fly for `count` won: at least 3, at most 8.
    static int flyingStars(int count);
    // What the count grows by as each star lands (count / flying stars, whole).
    static int starInterval(int count);
    // The count the chest shows ("shown/1000") when star `i` (from 0) of a
    // flight lands that started at `origStars` stars: a step per star, at most
    // 1000. The last star shows the stored count instead.
    static int shownAfterLanding(int origStars, int count, int i);
    // How long the flight of `count` stars lasts.
    static float flightSeconds(int count);
};

}  // namespace game
