#pragma once

#include <functional>
#include <string>

namespace game {

// One store purchase as the player lives it: the waiting sign, the store
// through the purchase manager, and once the grant is stored the alert that
// tells the player and the analytics event. The grant itself is the purchase
// manager's, from the products' table; onPurchaseSuccess is the waiting
// screen's own part of it and joins the same write.
class PurchaseFlow {
public:
    // The analytics event of every answer: "name", "status" and "price".
    static constexpr const char* ResultEvent = "store_purchase_result";

    struct WaitSign {
        std::function<void()> show;
        std::function<void()> hide;
    };

    static void Buy(const std::string& productName, std::function<void()> onPurchaseSuccess,
                    const WaitSign& wait);
};

}  // namespace game
