// What the simulator's state shows of the open alerts.
#include <nlohmann/json.hpp>

#include "screens/home/AlertPage.h"

namespace game {

void AlertPage::reportState(nlohmann::json& state, const engine::StateView&) const {
    nlohmann::json open = nlohmann::json::array();
    for (const Alert& alert : openAlerts())
        open.push_back({{"title", alert.title}, {"message", alert.message}});
    state["alerts"] = open;
}

}  // namespace game
