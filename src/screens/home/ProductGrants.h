#pragma once

#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/InstanceClaim.h"
#include "services/PurchaseGrants.h"

namespace engine {
class Node;
}

namespace game {

// What one store product gives the player.
struct ProductGrant {
    int coins = 0;
    int hints = 0;
    int undos = 0;
    int unlimitedHours = 0;
    bool removesAds = false;
    // The coins are those in the piggy bank, which it then gives up.
    bool breaksPiggyBank = false;
};

// The table of what every product of the store grants, and the crediting
// itself: coins fly in, boosters and unlimited lives are added, ads removed.
// Every purchase is credited through here, once, by the purchase manager
// inside the write that records its transaction: the screens that sold it
// only show what changed.
class ProductGrants : public PurchaseGrants {
public:
    explicit ProductGrants(const engine::Clock& clock) : clock(clock) {}

    // Nothing for a product the game does not sell.
    static std::optional<ProductGrant> of(const std::string& productName);
    // Credits the product; coins fly into flyTarget (none: the home coin
    // counter) with origin "purchase" ("purchase_piggy" for the piggy bank).
    // The shop reports the boosters it gives ("obtain_prop"); the offers do not.
    static void credit(const std::string& productName, engine::Node* flyTarget,
                       const engine::Clock& clock, bool reportBoosters = true);

    // What the purchase manager runs for every product, inside the write
    // that records its transaction.
    void Grant(const std::string& productName) override;
    static void grant(const std::string& productName, const engine::Clock& clock);

private:
    const engine::Clock& clock;
    engine::InstanceClaim<PurchaseGrants> handle{PurchaseGrants::Instance, this};
};

}  // namespace game
