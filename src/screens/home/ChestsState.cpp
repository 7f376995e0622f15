// What the simulator's state shows of the home screen's chests.
#include <nlohmann/json.hpp>

#include "data/ApplicationModel.h"
#include "engine/ui/Text.h"
#include "screens/home/Chests.h"

namespace game {

void Chests::reportState(nlohmann::json& state, const engine::StateView&) const {
    // The number of the chest ready to open, or null.
    auto ready = [](int number, bool full) {
        return full ? nlohmann::json(number) : nlohmann::json(nullptr);
    };
    nlohmann::json& chests = state["chests"];
    chests["stars"] = ApplicationModel::currStars();
    chests["starText"] = currStarsDesp ? currStarsDesp->text : "";
    chests["starReady"] = ready(starsBoxFullLv, hasStarsBoxFull);
    chests["levelReady"] = ready(levelBoxLv, hasLevelBoxeFull);
}

}  // namespace game
