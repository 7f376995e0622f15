/*
 * Forwards the level build's catalogue lookups unchanged to the static functions of
 * ApplicationModel, holding no state, so callers can work through the LevelSource interface
 * instead.
 */
#include "board/LevelSource.h"

#include "data/ApplicationModel.h"

namespace game {

const Level* CatalogueLevels::getLevelById(int level) {
    return ApplicationModel::getLevelById(level);
}

const std::vector<std::string>* CatalogueLevels::getCubeTypes(const std::string& setId) {
    return ApplicationModel::getCubeTypes(setId);
}

const std::vector<std::string>* CatalogueLevels::getCubeTypesExcept(
    const std::vector<std::string>& excluded, std::string& setId) {
    return ApplicationModel::getCubeTypesExcept(excluded, setId);
}

}  // namespace game
