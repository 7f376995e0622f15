#pragma once

#include "engine/core/InstanceClaim.h"
#include "screens/home/HomeHandOvers.h"

namespace game {

// Until the shop is built, this stands in for it: it logs the requests and
// is the Instance of its interface while it lives.
class ShopStandIn : public ShopLink {
public:
    void Show() override;

private:
    engine::InstanceClaim<ShopLink> handle{ShopLink::Instance, this};
};

}  // namespace game
