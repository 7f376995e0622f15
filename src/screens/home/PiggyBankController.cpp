#include "screens/home/PiggyBankController.h"

#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "engine/core/Node.h"
#include "screens/popup/WindowWiring.h"

namespace game {

void PiggyBankController::SetState() {
    engine::Node* button = node();
    if (ApplicationModel::CurrLevel() < GameConstant::PiggyBankUnlockLV) {
        button->setActive(false);
        return;
    }
    const int coins = ApplicationModel::currPiggyNum();
    const bool full = coins >= ApplicationModel::PiggyBankCapacity;
    WindowWiring::setActive(button, "state/empty", coins == 0);
    WindowWiring::setActive(button, "state/fill", coins > 0 && !full);
    WindowWiring::setActive(button, "state/full", full);
    WindowWiring::setActive(button, "piggy full", full);
    WindowWiring::setActive(button, "piggy", !full);
    WindowWiring::setText(button, "state/fill/count", std::to_string(coins));
    button->setActive(true);
}

}  // namespace game
