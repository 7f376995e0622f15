/*
 * Stands in for the level catalogue: a test fills plain vectors, and lookups walk them in listed
 * order and return pointers into them. Growing or reordering those vectors after a lookup can
 * leave an earlier result dangling.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelSource.h"

namespace boardtest {

// A small catalogue kept in memory.
class MemoryLevels : public game::LevelSource {
public:
    const game::Level* getLevelById(int level) override {
        for (auto& lv : levels)
            if (lv.level == level) return &lv;
        return nullptr;
    }
    const std::vector<std::string>* getCubeTypes(const std::string& setId) override {
        for (auto& [id, types] : sets)
            if (id == setId) return &types;
        return nullptr;
    }
    const std::vector<std::string>* getCubeTypesExcept(const std::vector<std::string>& excluded,
                                                       std::string& setId) override {
        // The first set whose id is not excluded wins, so the listing order tells a test which set
        // will be used as filler.
        for (auto& [id, types] : sets) {
            if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
            setId = id;
            return &types;
        }
        // When nothing is left, the caller's id is emptied as well as null being returned.
        setId.clear();
        return nullptr;
    }

    std::vector<game::Level> levels;
    std::vector<std::pair<std::string, std::vector<std::string>>> sets;
};

// n pictures of one sheet: "sheet_1" ... "sheet_n".
inline std::vector<std::string> sheetPictures(int sheet, int n, int firstCell = 1) {
    std::vector<std::string> pictures;
    for (int i = 0; i < n; ++i)
        pictures.push_back(std::to_string(sheet) + "_" + std::to_string(firstCell + i));
    return pictures;
}

}  // namespace boardtest
