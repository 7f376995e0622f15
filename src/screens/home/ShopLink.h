#pragma once

#include "engine/core/InstanceClaim.h"
#include "engine/core/Log.h"

namespace game {

// The shop pop-up as the home screen and the coin counters open it.
class ShopLink {
public:
    static inline ShopLink* Instance = nullptr;
    virtual ~ShopLink() = default;
    virtual void Show() = 0;
};

// Until the shop is built: logs the request.
class ShopStandIn : public ShopLink {
public:
    void Show() override { engine::Log::debug("shop: Show"); }

private:
    engine::InstanceClaim<ShopLink> handle{ShopLink::Instance, this};
};

}  // namespace game
