#include "app/SimPlayer.h"

#include <map>
#include <sstream>
#include <vector>

#include "app/SimScript.h"
#include "app/Simulator.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"

namespace {

// The cubes still in the shape (the state lists no others) that show themselves.
std::vector<const nlohmann::json*> reachable(const nlohmann::json& state) {
    std::vector<const nlohmann::json*> cubes;
    for (const nlohmann::json& cube : state["cubes"])
        if (cube["visible"].get<bool>() && cube["id"].is_number()) cubes.push_back(&cube);
    return cubes;
}

// How many cubes of each picture the tray holds. The state names tray cubes
// by id only, so their pictures come from the board itself.
std::map<long long, int> trayPictures() {
    std::map<long long, int> counts;
    if (game::GameManager* gm = game::GameManager::Instance.linked())
        for (const game::CubeDesp* cube : gm->cubesInSlots)
            ++counts[cube->cubeType];
    return counts;
}

}  // namespace

std::string SimPlayer::run(game::Simulator& sim, const std::string& lines) {
    std::istringstream in(lines);
    int line = 0;
    std::string error;
    while (auto command = game::SimScript::next(in, line, error)) {
        if (!sim.execute(*command, error)) return error;
    }
    return error;
}

std::optional<int> SimPlayer::carefulPick(const nlohmann::json& state) {
    std::map<long long, int> inTray = trayPictures(), visible;
    auto cubes = reachable(state);
    for (const nlohmann::json* cube : cubes)
        ++visible[(*cube)["type"].get<long long>()];
    std::optional<int> best;
    int bestScore = -1;
    for (const nlohmann::json* cube : cubes) {
        long long type = (*cube)["type"].get<long long>();
        int score = (inTray[type] + visible[type] >= 3) * 100 + inTray[type] * 10 + visible[type];
        if (score > bestScore) {
            bestScore = score;
            best = (*cube)["id"].get<int>();
        }
    }
    return best;
}

std::optional<int> SimPlayer::triplePick(const nlohmann::json& state) {
    std::map<long long, int> inTray = trayPictures();
    std::optional<int> best;
    int bestCount = -1;
    for (const nlohmann::json& cube : state["cubes"]) {
        if (!cube["id"].is_number()) continue;
        int count = inTray[cube["type"].get<long long>()];
        if (count > bestCount) {
            bestCount = count;
            best = cube["id"].get<int>();
        }
    }
    return best;
}

std::optional<int> SimPlayer::randomPick(const nlohmann::json& state, std::mt19937& random) {
    auto cubes = reachable(state);
    if (cubes.empty()) return std::nullopt;
    return (*cubes[random() % cubes.size()])["id"].get<int>();
}

bool SimPlayer::winLevel(game::Simulator& sim) {
    nlohmann::json state = sim.state();
    for (size_t taps = state["cubes"].size(); taps > 0; --taps) {
        if (state["flags"]["gameOver"].get<bool>()) return false;
        auto cube = carefulPick(state);
        if (!cube || !run(sim, "tap " + std::to_string(*cube) + "\nwait 0.7").empty()) return false;
        state = sim.state();
        if (state["flags"]["success"].get<bool>()) return true;
    }
    return false;
}
