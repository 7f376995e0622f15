#include "board/solve/TrayPlan.h"

#include <algorithm>

#include "board/CubeDesp.h"
#include "board/GameManager.h"

namespace game {

TrayPlan TrayPlan::of(const GameManager& board) {
    TrayPlan plan;
    for (const CubeDesp* cube : board.cubesInSlots)
        plan.add(cube->cubeType);
    return plan;
}

int TrayPlan::count(int type) const {
    for (auto& [t, n] : groups)
        if (t == type) return n;
    return 0;
}

std::vector<std::pair<int, int>> TrayPlan::fullestFirst() const {
    std::vector<std::pair<int, int>> sorted = groups;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

bool TrayPlan::add(int type) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [type](const auto& g) { return g.first == type; });
    if (group == groups.end()) {
        groups.emplace_back(type, 1);
        ++cubes;
        return false;
    }
    if (++group->second < 3) {
        ++cubes;
        return false;
    }
    cubes -= 2;
    groups.erase(group);
    return true;
}

}  // namespace game
