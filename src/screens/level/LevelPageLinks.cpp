#include "screens/level/LevelPageLinks.h"

#include "screens/level/PausePage.h"
#include "screens/level/RevivePage.h"
#include "screens/level/ScreenRoutes.h"

namespace game {

void LevelPageLinks::ShowRevive(const std::string& reason) {
    if (RevivePage::Instance)
        RevivePage::Instance->Show(reason);
    else
        LevelScreenLinks::ShowRevive(reason);
}

void LevelPageLinks::ShowShop() {
    if (routes.openShop)
        routes.openShop();
    else
        LevelScreenLinks::ShowShop();
}

void LevelPageLinks::ClosePausePopWindows() {
    if (PausePage::Instance)
        PausePage::Instance->CloseOpenedPopWindow();
    else
        LevelScreenLinks::ClosePausePopWindows();
}

}  // namespace game
