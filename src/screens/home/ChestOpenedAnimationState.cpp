// What the simulator's state shows of an opened chest's reward.
#include <nlohmann/json.hpp>

#include "screens/home/ChestOpenedAnimation.h"

namespace game {

// Reports null while the screen is hidden, because the members keep the last chest's values after
// it closes. Level chest 2 with 12 coins reports "level", 2 and 12, plus the booster.
void ChestOpenedAnimation::reportState(nlohmann::json& state, const engine::StateView&) const {
    state["chests"]["reward"] = isShowing() ? nlohmann::json{{"chest", isLevel ? "level" : "star"},
                                                             {"number", chestLv},
                                                             {"coins", coinNum},
                                                             {"booster", booster}}
                                            : nlohmann::json(nullptr);
}

}  // namespace game
