#include "data/ChestReadiness.h"

#include <string>

#include "data/GameConstant.h"

namespace game {

std::optional<int> ChestReadiness::readyStarChest(int stars, const engine::PreferenceStore& store) {
    for (int chest = 1; chest <= stars / StarsPerChest; ++chest)
        if (!store.hasKey(GameConstant::StarChestLv + std::to_string(chest))) return chest;
    return std::nullopt;
}

std::optional<int> ChestReadiness::readyLevelChest(int level,
                                                   const engine::PreferenceStore& store) {
    for (int chest = 1; chest <= level / LevelsPerChest; ++chest)
        if (!store.hasKey(GameConstant::LevelChestLv + std::to_string(chest))) return chest;
    return std::nullopt;
}

int ChestReadiness::starsKept(int stars, const engine::PreferenceStore& store) {
    std::optional<int> ready = readyStarChest(stars, store);
    return ready ? StarsPerChest * *ready : stars;
}

}  // namespace game
