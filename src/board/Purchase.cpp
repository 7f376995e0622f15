// Every store purchase of the game: the waiting sign, the store through the
// purchase manager, the alert that tells the player and the analytics event.
#include "board/GameManager.h"
#include "data/GameConstant.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "services/IAPManager.h"
#include "services/StatisticsController.h"
#include "services/StorePackage.h"

namespace game {

namespace {

constexpr const char* WaitTweenId = "PurchashWaitShow";
// However long the store takes, the sign goes after this long.
constexpr float WaitSignSeconds = 5.0f;

void showAlert(const std::string& title, const std::string& message) {
    if (StorePackage::Instance)
        StorePackage::Instance->showAlert(title, message);
    else
        engine::Log::warning("no store to show \"" + title + ": " + message + "\"");
}

}  // namespace

void GameManager::Purchase(const std::string& productName,
                           std::function<void()> onPurchaseSuccess) {
    MusicController::PlayMusicByName("button");
    // A one-time item the player owns is never sold again: it is applied
    // again, as a restore would, and the player is told it is theirs.
    if (StorePackage::Instance && StorePackage::Instance->isOwned(productName)) {
        if (IAPManager::Instance) IAPManager::Instance->ResetRemoveAds();
        showAlert("Already yours", "You already own " + productName);
        return;
    }
    PurchashWaitShow();
    auto result = [this, productName, onPurchaseSuccess](bool success,
                                                         const std::string& reported) {
        PurchaseWaitHide();
        if (success) {
            showAlert("Congratulation!", "You have purchased " + productName + " successful");
            if (onPurchaseSuccess) onPurchaseSuccess();
        } else {
            showAlert("Sorry!", "You purchase " + productName + " failed");
        }
        std::string price =
            StorePackage::Instance ? StorePackage::Instance->priceText(reported) : "";
        if (StatisticsController::Instance)
            StatisticsController::Instance->LogEventWithParam(
                GameConstant::PurchaseResult,
                {{"name", reported},
                 {"status", std::string(success ? "success" : "fail")},
                 {"price", price}});
    };
    if (!IAPManager::Instance) {
        engine::Log::error("purchase: no purchase manager, " + productName + " not bought");
        result(false, productName);
        return;
    }
    IAPManager::Instance->Purchase(productName, result);
}

void GameManager::PurchashWaitShow() {
    if (!purchaseWait || !ctx.tweens) return;
    ctx.tweens->killById(WaitTweenId);
    purchaseWait->setActive(true);
    ctx.tweens->sequence()
        .setId(WaitTweenId)
        .appendInterval(WaitSignSeconds)
        .appendCallback([this] { purchaseWait->setActive(false); });
}

void GameManager::PurchaseWaitHide() {
    if (ctx.tweens) ctx.tweens->killById(WaitTweenId);
    if (purchaseWait) purchaseWait->setActive(false);
}

}  // namespace game
