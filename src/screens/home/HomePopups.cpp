#include "screens/home/HomePopups.h"

#include "engine/core/Node.h"
#include "screens/home/CoinController.h"
#include "screens/home/PiggyBankPage.h"
#include "screens/home/SettingPageController.h"
#include "screens/home/ShopPage.h"

namespace game {

namespace {

// A pop-up that takes coins or money shows the player's coins.
void showCoins(const HomePopupParts& parts) {
    if (engine::Node* balance = parts.window.find("content/balance"))
        balance->addComponent<CoinController>(parts.coinCounters);
}

}  // namespace

const std::vector<HomePopupRow>& homePopups() {
    static const std::vector<HomePopupRow> rows = {
        {"left/piggyBank", "layouts/piggy_page.json", HomePopupLayer::AboveLevels,
         [](const HomePopupParts& parts) {
             showCoins(parts);
             return shownBy(
                 std::make_shared<PiggyBankPage>(parts.window, parts.button, parts.services));
         }},
        {"top bar/settings btn", "layouts/setting_page.json", HomePopupLayer::AboveLevels,
         [](const HomePopupParts& parts) {
             return shownBy(std::make_shared<SettingPageController>(
                 parts.window, parts.services, parts.device.appVersion, parts.consent));
         }},
        {"right/shop btn", ShopPage::LayoutPath, HomePopupLayer::WithTheShop,
         [](const HomePopupParts& parts) {
             return shownBy(std::make_shared<ShopPage>(parts.window, parts.services.tweens,
                                                       parts.services.routines,
                                                       parts.services.clock, parts.coinCounters));
         }},
    };
    return rows;
}

}  // namespace game
