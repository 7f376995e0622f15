// What the simulator's state shows of the board.
#include <nlohmann/json.hpp>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/SlotDesp.h"
#include "engine/core/Node.h"

namespace game {

void GameManager::reportState(nlohmann::json& state, const engine::StateView& view) const {
    // A cube by the run's number for it; an empty place, or a cube the run
    // has not numbered, is null.
    auto idOf = [&view](const CubeDesp* cube) -> nlohmann::json {
        int id = cube ? view.numberOf(cube) : -1;
        return id >= 0 ? nlohmann::json(id) : nlohmann::json(nullptr);
    };
    auto idsOf = [&idOf](const std::vector<CubeDesp*>& cubes) {
        nlohmann::json ids = nlohmann::json::array();
        for (const CubeDesp* cube : cubes)
            ids.push_back(idOf(cube));
        return ids;
    };
    nlohmann::json cubes = nlohmann::json::array();
    for (const CubeDesp* cube : allCubes)
        cubes.push_back({{"id", idOf(cube)},
                         {"type", cube->cubeType},
                         {"cell", {cube->posInMap.x, cube->posInMap.y, cube->posInMap.z}},
                         {"visible", cube->Visible()},
                         {"screen", engine::StateReport::pixels(
                                        view.worldToScreen(cube->node()->position()))}});
    state["cubes"] = cubes;
    nlohmann::json slots = nlohmann::json::array();
    for (const SlotDesp* slot : waitZoneSlots)
        slots.push_back(idOf(slot->CurrCubeHolder()));
    state["slots"] = slots;
    state["tray"] = idsOf(cubesInSlots);
    nlohmann::json groups = nlohmann::json::array();
    for (const auto& group : pairs)
        groups.push_back(idsOf(group));
    state["pairs"] = groups;
    state["placed"] = idsOf(placedCubes);
    state["flags"] = {{"isStartingAni", isStartingAni},
                      {"isTightening", isTightening},
                      {"isHinting", isHinting},
                      {"isUndoing", isUndoing},
                      {"isShuffling", isShuffling},
                      {"gameOver", gameOver},
                      {"success", success}};
}

}  // namespace game
