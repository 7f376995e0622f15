#include "screens/home/ChestRules.h"

#include <algorithm>

#include "data/ChestReadiness.h"
#include "data/GameConstant.h"

namespace game {

std::string ChestRules::starChestKey(int chest) {
    return GameConstant::StarChestLv + std::to_string(chest);
}

std::string ChestRules::levelChestKey(int chest) {
    return GameConstant::LevelChestLv + std::to_string(chest);
}

std::optional<int> ChestRules::readyStarChest(int stars, const engine::PreferenceStore& store) {
    return ChestReadiness::readyStarChest(stars, store);
}

std::optional<int> ChestRules::readyLevelChest(int level, const engine::PreferenceStore& store) {
    return ChestReadiness::readyLevelChest(level, store);
}

int ChestRules::nextChestLevel(int level) {
    return level - level % LevelsPerChest + LevelsPerChest;
}

int ChestRules::flyingStars(int count) {
    return std::clamp(count, MinFlyingStars, MaxFlyingStars);
}

int ChestRules::starInterval(int count) {
    return count / flyingStars(count);
}

int ChestRules::shownAfterLanding(int origStars, int count, int i) {
    return std::clamp(origStars % StarsPerChest + starInterval(count) * (i + 1), 0, StarsPerChest);
}

float ChestRules::flightSeconds(int count) {
    return flyingStars(count) * StarGapSeconds + FlightTailSeconds;
}

}  // namespace game
