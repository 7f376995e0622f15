#include "board/TrayCounts.h"

#include <algorithm>

#include "board/CubeDesp.h"
#include "board/SlotDesp.h"
#include "board/TrayLayout.h"

namespace game {

int TrayCounts::emptySlots() const {
    return TrayLayout::SlotCount - static_cast<int>(list.size());
}

int TrayCounts::placedCount() const {
    int held = 0;
    for (SlotDesp* slot : slots)
        if (slot->CurrCubeHolder()) ++held;
    return held;
}

int TrayCounts::emptyCount() const {
    return TrayLayout::SlotCount - placedCount();
}

bool TrayCounts::isEmpty() const {
    return placedCount() == 0;
}

int TrayCounts::typeCount() const {
    std::vector<int> types;
    for (SlotDesp* slot : slots) {
        CubeDesp* held = slot->CurrCubeHolder();
        if (held && std::find(types.begin(), types.end(), held->cubeType) == types.end())
            types.push_back(held->cubeType);
    }
    return static_cast<int>(types.size());
}

int TrayCounts::countOf(int cubeType) const {
    int count = 0;
    for (SlotDesp* slot : slots)
        if (slot->CurrCubeHolder() && slot->CurrCubeHolder()->cubeType == cubeType) ++count;
    return count;
}

bool TrayCounts::holds(const CubeDesp* cube) const {
    if (!cube) return false;
    for (SlotDesp* slot : slots)
        if (slot->CurrCubeHolder() == cube) return true;
    return false;
}

std::vector<std::pair<int, int>> TrayCounts::typesInList() const {
    // One running counter: the tray keeps each type's cubes side by side.
    std::vector<std::pair<int, int>> counts;
    int counter = 0;
    for (CubeDesp* cube : list) {
        auto entry = std::find_if(counts.begin(), counts.end(),
                                  [cube](const auto& e) { return e.first == cube->cubeType; });
        if (entry == counts.end()) {
            counts.emplace_back(cube->cubeType, 1);
            counter = 1;
        } else {
            ++counter;
            entry->second = counter;
        }
    }
    return counts;
}

int TrayCounts::mostCommonType(int& mostCount) const {
    mostCount = 0;
    int result = -1;
    for (CubeDesp* cube : list) {
        if (!cube) continue;
        int c = static_cast<int>(std::count_if(list.begin(), list.end(), [cube](CubeDesp* other) {
            return other && other->cubeType == cube->cubeType;
        }));
        if (c > mostCount) {
            mostCount = c;
            result = cube->cubeType;
        }
        if (mostCount >= 2) break;
    }
    return result;
}

bool TrayCounts::completesTriple(const CubeDesp* added) const {
    if (list.size() < 2) return false;
    int same = 0;
    for (const CubeDesp* cube : list)
        if (cube->cubeType == added->cubeType) ++same;
    return same >= 1 && same % 3 == 0;
}

bool TrayCounts::isOutOfSpace() const {
    if (placedCount() <= 6) return false;
    // Three alike in the tray are about to merge.
    for (SlotDesp* slot : slots) {
        CubeDesp* held = slot->CurrCubeHolder();
        if (held && countOf(held->cubeType) > 2) return false;
    }
    return true;
}

}  // namespace game
