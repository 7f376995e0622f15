#pragma once

#include <string>
#include <vector>

#include "board/LevelRecord.h"

namespace game {

// The catalogue lookups the level build needs. The catalogue owns what it
// returns; nullptr means "none" (the catalogue has logged why).
class LevelSource {
public:
    virtual ~LevelSource() = default;
    virtual const LevelRecord* getLevelById(int level) = 0;
    virtual const std::vector<std::string>* getCubeTypes(const std::string& setId) = 0;
    // Pictures of the first set, in catalogue order, whose id is not excluded;
    // setId receives that set's id.
    virtual const std::vector<std::string>* getCubeTypesExcept(
        const std::vector<std::string>& excluded, std::string& setId) = 0;
};

// Knows no levels and no sets: a board without a catalogue builds nothing.
class EmptyLevelSource : public LevelSource {
public:
    const LevelRecord* getLevelById(int) override { return nullptr; }
    const std::vector<std::string>* getCubeTypes(const std::string&) override { return nullptr; }
    const std::vector<std::string>* getCubeTypesExcept(const std::vector<std::string>&,
                                                       std::string& setId) override {
        setId.clear();
        return nullptr;
    }
};

}  // namespace game
