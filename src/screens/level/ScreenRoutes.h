#pragma once

#include <functional>

namespace game {

// The screens the level screens hand over to: the home screen, the shop, the
// buy-lives offer and the rating prompt. The scene assembly fills it from
// those screens; standIn() logs each request and does nothing else.
struct ScreenRoutes {
    // The home screen, with the stars won to fly into the star chest.
    std::function<void(int stars)> showHome;
    // The home screen's start button: a life check, then the current level.
    std::function<void()> startFromHome;
    std::function<void()> openShop;
    // The not-enough-lives offer.
    std::function<void()> openLivesOffer;
    // The store's rating prompt, when it is due.
    std::function<void()> tryRating;

    static ScreenRoutes standIn();
};

}  // namespace game
