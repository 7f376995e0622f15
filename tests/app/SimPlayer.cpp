#include "app/SimPlayer.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "app/SimScript.h"
#include "app/Simulator.h"

namespace {

// The cubes of the shape that show themselves and are not in the tray.
std::vector<const nlohmann::json*> reachable(const nlohmann::json& state) {
    std::vector<const nlohmann::json*> cubes;
    const nlohmann::json& tray = state["tray"];
    for (const nlohmann::json& cube : state["cubes"]) {
        bool inTray = std::find(tray.begin(), tray.end(), cube["id"]) != tray.end();
        if (cube["visible"].get<bool>() && !inTray && cube["id"].is_number())
            cubes.push_back(&cube);
    }
    return cubes;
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
    std::map<long long, int> inTray, visible;
    std::map<int, long long> typeOf;
    for (const nlohmann::json& cube : state["cubes"])
        if (cube["id"].is_number()) typeOf[cube["id"].get<int>()] = cube["type"].get<long long>();
    for (const nlohmann::json& id : state["tray"])
        if (id.is_number()) ++inTray[typeOf[id.get<int>()]];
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
