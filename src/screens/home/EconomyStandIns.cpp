#include "screens/home/EconomyStandIns.h"

#include "engine/core/Log.h"

namespace game {

void ShopStandIn::Show() {
    engine::Log::debug("shop: Show");
}

}  // namespace game
