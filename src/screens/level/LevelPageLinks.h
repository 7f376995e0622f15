#pragma once

#include "screens/level/LevelScreenLinks.h"

namespace game {

struct ScreenRoutes;

// The play screen's links to the revive offer, the pause pop-ups and the shop
// once those screens exist: each call goes to the screen's Instance, and to
// the stand-in log when there is none.
class LevelPageLinks : public LevelScreenLinks {
public:
    explicit LevelPageLinks(const ScreenRoutes& routes) : routes(routes) {}

    void ShowRevive(const std::string& reason) override;
    void ShowShop() override;
    void ClosePausePopWindows() override;

private:
    const ScreenRoutes& routes;
};

}  // namespace game
