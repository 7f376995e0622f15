// What the simulator's state shows of the piggy bank.
#include <nlohmann/json.hpp>

#include "data/ApplicationModel.h"
#include "screens/home/PiggyBankPage.h"

namespace game {

void PiggyBankPage::reportState(nlohmann::json& state, const engine::StateView&) const {
    state["piggy"] = {{"coins", ApplicationModel::currPiggyNum()}, {"open", isShowing()}};
}

}  // namespace game
