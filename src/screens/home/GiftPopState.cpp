// What the simulator's state shows of the special offer.
#include <nlohmann/json.hpp>

#include "screens/home/GiftPop.h"

namespace game {

void GiftPop::reportState(nlohmann::json& state, const engine::StateView&) const {
    const int order = getSpOfferOrder();
    const std::string shown = face();
    // The gift face always shows the gift, whatever the rotation's order.
    const int onShow = shown == "unlimit" ? GiftOrder : order;
    const std::optional<std::int64_t> left = timeLeft();
    state["offer"] = {{"face", shown.empty() ? nlohmann::json(nullptr) : nlohmann::json(shown)},
                      {"order", order},
                      {"product", offer(onShow).productName},
                      {"timeLeft", left ? nlohmann::json(*left) : nlohmann::json(nullptr)}};
}

}  // namespace game
