#include "board/GameManager.h"
#include "engine/core/Log.h"

namespace game {

void GameManager::Purchase(const std::string& productName,
                           std::function<void()> onPurchaseSuccess) {
    // Until the purchase flow is built, nothing is sold.
    (void)onPurchaseSuccess;
    engine::Log::warning("purchase: the store is not reachable yet, " + productName +
                         " not bought");
}

}  // namespace game
