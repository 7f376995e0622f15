#include "screens/level/ScreenRoutes.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

ScreenRoutes ScreenRoutes::standIn() {
    ScreenRoutes routes;
    routes.showHome = [](int stars) {
        engine::Log::debug("show home screen with " + std::to_string(stars) + " stars");
    };
    routes.startFromHome = [] { engine::Log::debug("start the level from the home screen"); };
    routes.openShop = [] { engine::Log::debug("open the shop"); };
    routes.openLivesOffer = [] { engine::Log::debug("open the lives offer"); };
    routes.tryRating = [] { engine::Log::debug("try the rating prompt"); };
    return routes;
}

}  // namespace game
