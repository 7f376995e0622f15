#pragma once

#include <string>
#include <vector>

#include "data/Level.h"

namespace game {

// The catalogue lookups the level build needs. The catalogue owns what it
// returns; nullptr means "none" (the catalogue has logged why).
class LevelSource {
public:
    virtual ~LevelSource() = default;
    virtual const Level* getLevelById(int level) = 0;
    virtual const std::vector<std::string>* getCubeTypes(const std::string& setId) = 0;
    // Pictures of the first set, in catalogue order, whose id is not excluded;
    // setId receives that set's id.
    virtual const std::vector<std::string>* getCubeTypesExcept(
        const std::vector<std::string>& excluded, std::string& setId) = 0;
};

// The shipped catalogue of ApplicationModel.
class CatalogueLevels : public LevelSource {
public:
    const Level* getLevelById(int level) override;
    const std::vector<std::string>* getCubeTypes(const std::string& setId) override;
    const std::vector<std::string>* getCubeTypesExcept(const std::vector<std::string>& excluded,
                                                       std::string& setId) override;
};

}  // namespace game
