#include "screens/home/ProductGrants.h"

#include <map>

#include "board/LevelHandOvers.h"
#include "data/ApplicationModel.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "screens/home/MainPage.h"
#include "screens/home/NoAdButton.h"
#include "screens/home/ShopPage.h"
#include "services/AdManager.h"
#include "services/IAPManager.h"

namespace game {

namespace {

const std::map<std::string, ProductGrant>& table() {
    // coins, hints, undos, hours of unlimited lives, removes ads, breaks the piggy bank
    static const std::map<std::string, ProductGrant> grants = {
        {"Special Offer1", {200, 0, 0, 0, true, false}},
        {"Special Offer2", {1000, 20, 20, 12, false, false}},
        {"Special Offer3", {200, 10, 10, 1, false, false}},
        {"Special Offer4", {100, 2, 2, 1, false, false}},
        {"Master Bundle", {500, 10, 10, 0, false, false}},
        {"Super Bundle", {1000, 20, 20, 0, false, false}},
        {"Mega Bundle", {2000, 40, 40, 6, false, false}},
        {"Giant Bundle", {4000, 80, 80, 12, false, false}},
        {"Legendary Bundle", {8000, 160, 160, 24, false, false}},
        {"Remove Ads", {0, 0, 0, 0, true, false}},
        {"150 Coins", {150, 0, 0, 0, false, false}},
        {"500 Coins", {500, 0, 0, 0, false, false}},
        {"1000 Coins", {1000, 0, 0, 0, false, false}},
        {"Piggy Bank", {0, 0, 0, 0, false, true}},
    };
    return grants;
}

}  // namespace

std::optional<ProductGrant> ProductGrants::of(const std::string& productName) {
    auto it = table().find(productName);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

void ProductGrants::credit(const std::string& productName, engine::Node* flyTarget,
                           const engine::Clock& clock, bool reportBoosters) {
    std::optional<ProductGrant> grant = of(productName);
    if (!grant) {
        engine::Log::error("purchase: the game does not sell " + productName);
        return;
    }
    int coins = grant->coins;
    const char* origin = "purchase";
    if (grant->breaksPiggyBank) {
        coins = ApplicationModel::currPiggyNum();
        ApplicationModel::setCurrPiggyNum(0);
        origin = "purchase_piggy";
    }
    if (coins > 0) {
        CoinFlights::Instance->AddCoins(coins, flyTarget, origin, nullptr);
    }
    if (grant->hints > 0) {
        ApplicationModel::setHintCount(ApplicationModel::hintCount() + grant->hints);
        if (reportBoosters)
            ApplicationModel::afterCommit(
                [n = grant->hints] { ShopPage::obtainPropLog("hint", "purchase", n); });
    }
    if (grant->undos > 0) {
        ApplicationModel::setUndoCount(ApplicationModel::undoCount() + grant->undos);
        if (reportBoosters)
            ApplicationModel::afterCommit(
                [n = grant->undos] { ShopPage::obtainPropLog("undo", "purchase", n); });
    }
    if (grant->unlimitedHours > 0) ShopPage::OnUnlimitLivePurchased(grant->unlimitedHours, clock);
    if (grant->removesAds) {
        // The flag joins the purchase's write; the façade hears it once stored,
        // and every button that sells it hides at once.
        if (engine::PreferenceStore* store = ApplicationModel::preferences())
            store->setInt(IAPManager::AdRemovedKey, 1);
        ApplicationModel::afterCommit([] {
            AdManager::Instance->RemoveAds();
            NoAdButton::hideEverySeller();
        });
    }
}

void ProductGrants::Grant(const std::string& productName) {
    grant(productName, clock);
}

void ProductGrants::grant(const std::string& productName, const engine::Clock& clock) {
    engine::Log::info("purchase: granting " + productName);
    // Coins fly into the shop's balance while it is open, else the home
    // counter; the shop's products report their boosters, the offers do not.
    engine::Node* flyTarget = ShopPage::Instance->coinFlyTarget();
    bool offer = productName.rfind("Special Offer", 0) == 0;
    credit(productName, flyTarget, clock, !offer);
}

}  // namespace game
