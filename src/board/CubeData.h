#pragma once

#include <string>
#include <vector>

#include "board/LevelSource.h"
#include "data/Level.h"
#include "engine/core/Random.h"

namespace game {

// Chooses a level's distinct pictures from its item-set shares ("A_0.5|B_0.5").
class CubeData {
public:
    // One named set and how many pictures it gives.
    struct SetCount {
        std::string setId;
        int count = 0;
    };

    // The counts of each named set, in first-named order, adjusted through the
    // first set so that they add up to allTypes.
    static std::vector<SetCount> shareCounts(const std::string& itemset, int allTypes);

    // allTypes pictures: distinct random draws from each set; a set that is too
    // small gives all it has and the rest comes from sets the level does not name.
    static std::vector<std::string> getCubeData(const Level& lv, int allTypes, LevelSource& source,
                                                engine::Random& random);
};

}  // namespace game
