#pragma once

#include <string>

namespace game {

// What the board reads of one catalogue level: its number, seconds per triple,
// the shape (a "map/" file id or a W_H_D box), the item-set shares, the ratio
// of distinct pictures to triples and the tightening set-up.
struct LevelRecord {
    int level = 0;
    float time = 0;
    std::string shapeId;
    std::string itemset;
    float rate = 0;
    std::string tighten = "0";
};

}  // namespace game
