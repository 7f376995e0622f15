#include "services/PurchaseFlow.h"

#include "services/IAPManager.h"
#include "services/StatisticsController.h"
#include "services/StorePackage.h"

namespace game {

namespace {

void showAlert(const std::string& title, const std::string& message) {
    StorePackage::Instance->showAlert(title, message);
}

void tell(const std::string& productName, const std::string& reported, bool success) {
    if (success)
        showAlert("Congratulation!", "You have purchased " + productName + " successful");
    else
        showAlert("Sorry!", "You purchase " + productName + " failed");
    std::string price = StorePackage::Instance->priceText(reported);
    StatisticsController::Instance->LogEventWithParam(
        PurchaseFlow::ResultEvent, {{"name", reported},
                                    {"status", std::string(success ? "success" : "fail")},
                                    {"price", price}});
}

}  // namespace

void PurchaseFlow::Buy(const std::string& productName, std::function<void()> onPurchaseSuccess,
                       const WaitSign& wait) {
    // A one-time item the player owns is never sold again: it is applied
    // again, as a restore would, and the player is told it is theirs.
    if (StorePackage::Instance->isOwned(productName)) {
        IAPManager::Instance->ResetRemoveAds();
        showAlert("Already yours", "You already own " + productName);
        return;
    }
    if (wait.show) wait.show();
    IAPManager* iap = &IAPManager::Instance.get();
    auto hide = wait.hide;
    iap->Purchase(productName, [iap, productName, onPurchaseSuccess, hide](
                                   bool success, const std::string& reported) {
        if (hide) hide();
        // A success runs inside the write that grants the purchase: the
        // screen's own changes join it, and the player hears of it once it
        // is stored (a grant that cannot be stored is never told as one).
        if (success && onPurchaseSuccess) onPurchaseSuccess();
        iap->afterGrant([productName, reported, success] { tell(productName, reported, success); });
    });
}

}  // namespace game
