#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <string>

#include "engine/core/InstanceClaim.h"
#include "services/PurchaseRestore.h"
#include "services/StorePackage.h"

namespace game {

class AdManager;
class PurchaseLedger;

// The purchase manager over the store package: it starts the store, reads an
// owned "Remove Ads" back, and hands each answer to the request that asked
// for it. A charged purchase is granted from the products' table through the
// ledger exactly once, in one write with the waiting screen's own changes,
// and only once that write is stored is it finished in the store; one that
// nobody waits for (charged in a run that ended first, or deferred and
// answered later) is granted the same way.
class IAPManager : public PurchaseRestore {
public:
    static inline engine::Link<IAPManager> Instance{"IAPManager"};
    using PurchaseCallback = std::function<void(bool success, const std::string& productName)>;
    using RestoreCallback = std::function<void()>;

    static constexpr const char* RemoveAdsProduct = "Remove Ads";
    // The player-value key the advertising façade reads back.
    static constexpr const char* AdRemovedKey = "adremoved";

    // All three must outlive the manager; ads hears that they are removed.
    // Starts the store at once.
    IAPManager(StorePackage& store, PurchaseLedger& ledger, AdManager& ads);
    ~IAPManager();
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    // Buys a product; callback hears (success, the product the store reported).
    // A new request takes the place of one still waiting.
    void Purchase(const std::string& productName, PurchaseCallback callback);
    // Restores what the store knows as owned; callback (may be empty) runs at the end.
    void Restore(RestoreCallback callback) override;
    // Removes ads when the store says "Remove Ads" is owned.
    void ResetRemoveAds();

    // Runs work once the grant running now is stored (at once outside a grant);
    // dropped when it cannot be stored.
    void afterGrant(std::function<void()> work);

    // A purchase was asked for and has no answer yet (a deferred one does not count).
    bool isPurchasing() const { return !awaitedTransaction.empty() && !awaitedDeferred; }

    PurchaseCallback purchaseCallback;
    RestoreCallback restoreCallback;

private:
    void onInitialized();
    void onPurchaseCompleted(const StoreTransaction& transaction);
    void onPurchaseFailed(const StoreTransaction& transaction);
    void onRestoreCompleted();
    void onRestoreFailed();
    void removeAds();
    void grantProduct(const std::string& productName);

    StorePackage& store;
    PurchaseLedger& ledger;
    AdManager& ads;
    // The transaction the stored callback waits for.
    std::string awaitedTransaction;
    bool awaitedDeferred = false;
    engine::InstanceClaim<IAPManager> handle{Instance, this};
    // The settings' restore button knows the manager by its interface.
    engine::InstanceClaim<PurchaseRestore> restoreHandle{PurchaseRestore::Instance, this};
};

}  // namespace game
