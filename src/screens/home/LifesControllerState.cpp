// What the simulator's state shows of the lives widget on screen.
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "screens/home/LifesController.h"

namespace game {

void LifesController::reportState(nlohmann::json& state, const engine::StateView&) const {
    if (!node()->activeInHierarchy()) return;
    // A label as shown, or null while it is hidden.
    auto textOf = [](const engine::Text* text) {
        return text && text->node()->activeInHierarchy() ? nlohmann::json(text->text)
                                                         : nlohmann::json(nullptr);
    };
    state["lifeText"] = textOf(lifeCountDesp);
    state["countdown"] = unlimit && unlimit->activeInHierarchy() ? textOf(unlimitCountDownText)
                                                                 : textOf(countDownText);
}

}  // namespace game
