#include "services/IAPManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/AdManager.h"
#include "services/AlertPrompt.h"
#include "services/PurchaseGrants.h"
#include "services/PurchaseLedger.h"

namespace game {

IAPManager::IAPManager(StorePackage& store, PurchaseLedger& ledger, AdManager& ads)
    : store(store), ledger(ledger), ads(ads) {
    engine::Log::debug("in iapmanager awake");
    store.onInitialized = [this] { onInitialized(); };
    store.onPurchaseCompleted = [this](const StoreTransaction& t) { onPurchaseCompleted(t); };
    store.onPurchaseFailed = [this](const StoreTransaction& t) { onPurchaseFailed(t); };
    store.onPurchaseDeferred = [this](const StoreTransaction& t) {
        if (t.id == awaitedTransaction) awaitedDeferred = true;
    };
    store.onRestoreCompleted = [this] { onRestoreCompleted(); };
    store.onRestoreFailed = [this] { onRestoreFailed(); };
    store.initialize();
}

IAPManager::~IAPManager() {
    ledger.setStillReported(nullptr);
    store.onInitialized = nullptr;
    store.onPurchaseCompleted = nullptr;
    store.onPurchaseFailed = nullptr;
    store.onPurchaseDeferred = nullptr;
    store.onRestoreCompleted = nullptr;
    store.onRestoreFailed = nullptr;
}

void IAPManager::Purchase(const std::string& productName, PurchaseCallback callback) {
    purchaseCallback = std::move(callback);
    awaitedDeferred = false;
    awaitedTransaction.clear();
    awaitedTransaction = store.purchase(productName);
}

void IAPManager::afterGrant(std::function<void()> work) {
    ledger.afterCommit(std::move(work));
}

void IAPManager::Restore(RestoreCallback callback) {
    restoreCallback = std::move(callback);
    store.restorePurchases();
}

void IAPManager::onInitialized() {
    ResetRemoveAds();
    // Granted ids stay; only the oldest past the ledger's bound go, and never
    // one the store still reports.
    ledger.setStillReported([this](const std::string& id) {
        std::vector<std::string> open = store.unfinishedTransactions();
        return std::find(open.begin(), open.end(), id) != open.end();
    });
}

void IAPManager::ResetRemoveAds() {
    engine::Log::debug("will reset remove ads");
    if (!store.isOwned(RemoveAdsProduct)) return;
    engine::Log::debug("ad removed");
    removeAds();
}

void IAPManager::removeAds() {
    ledger.setInt(AdRemovedKey, 1);
    // The façade reads the flag at its start; this run sees it at once.
    if (!ads.AdRemoved()) ads.RemoveAds();
}

void IAPManager::onPurchaseCompleted(const StoreTransaction& t) {
    engine::Log::debug("purchase complete :" + t.productName);
    // A restore tells owned products again: nothing is bought, nobody waits.
    if (t.restored) {
        if (t.productName == RemoveAdsProduct) removeAds();
        return;
    }
    // Told again after a run that granted it and ended before finishing it.
    if (!t.id.empty() && ledger.isGranted(t.id)) {
        store.finishTransaction(t.id);
        return;
    }
    PurchaseCallback callback;
    if (!t.id.empty() && t.id == awaitedTransaction && purchaseCallback) {
        awaitedTransaction.clear();
        callback = purchaseCallback;
    } else {
        engine::Log::error(
            "Ops, we got a product purchase complete message that don't know who has invoked it, "
            "this should never happen? product name is :" +
            t.productName);
        engine::Log::error(
            "Ops, if this product is removeads, then we have allready protected it , no worry, "
            "else you should check how this happens");
    }
    // One grant path for every product, waited for or not; the waiting
    // screen's own reaction joins the same write.
    PurchaseLedger::Grant result = ledger.grant(t.id, t.productName, [&] {
        grantProduct(t.productName);
        if (callback) callback(true, t.productName);
    });
    switch (result) {
        case PurchaseLedger::Grant::Granted:
            // Only once the grant is stored does the store close the purchase.
            store.finishTransaction(t.id);
            break;
        case PurchaseLedger::Grant::Refused:
            if (callback) callback(false, t.productName);
            break;
        case PurchaseLedger::Grant::NotStored:
            // Left open at the store: the next start tells it again and the
            // grant is made then.
            engine::Log::error("purchase: the grant of " + t.productName + " (" + t.id +
                               ") could not be stored; it stays open at the store");
            store.showAlert(SaveFailedTitle, SaveFailedMessage);
            break;
    }
}

void IAPManager::grantProduct(const std::string& productName) {
    PurchaseGrants::Instance->Grant(productName);
}

void IAPManager::onPurchaseFailed(const StoreTransaction& t) {
    if (t.id != awaitedTransaction || !purchaseCallback) return;
    awaitedTransaction.clear();
    PurchaseCallback callback = purchaseCallback;
    callback(false, t.productName);
}

void IAPManager::onRestoreCompleted() {
    store.showAlert("Congratulation", "Restore Completed!!!");
    if (restoreCallback) restoreCallback();
}

void IAPManager::onRestoreFailed() {
    if (restoreCallback) restoreCallback();
}

}  // namespace game
