#pragma once

#include <string>

#include "data/ItemSet.h"

namespace game::testing {

// An item set named "all" over every picture of the five sheets, for the
// large test levels that must show as many different pictures as there are.
inline ItemSet everyPicture() {
    std::string pictures;
    for (int sheet = 1; sheet <= 5; ++sheet)
        for (int cell = 1; cell <= 64; ++cell) {
            if (!pictures.empty()) pictures += '|';
            pictures += std::to_string(sheet) + "_" + std::to_string(cell);
        }
    return ItemSet{"all", pictures, {}};
}

}  // namespace game::testing
