#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// A store product as the purchase flow reads it.
struct StoreProduct {
    std::string name;
    std::string priceText;
};

// What a purchase notification carries: the transaction, its product and,
// for an owned product announced again by a restore, `restored` (no id then).
struct StoreTransaction {
    std::string id;
    std::string productName;
    bool restored = false;
};

// The phone's store purchase package. The purchase manager sets the
// notification callbacks before it calls initialize(); each callback may be
// left empty. A charged purchase stays open until the game finishes it; the
// store tells the open ones again after the next initialisation.
class StorePackage {
public:
    // Claimed by the sandbox store package while it lives; tests set stand-ins.
    static inline engine::Link<StorePackage> Instance{"StorePackage"};

    virtual ~StorePackage() = default;

    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    // Buys the product of that name and gives the transaction's id; ends in
    // onPurchaseCompleted or onPurchaseFailed, maybe after onPurchaseDeferred.
    virtual std::string purchase(const std::string& productName) = 0;
    // The game has granted what the transaction bought.
    virtual void finishTransaction(const std::string& transactionId) = 0;
    // Charged purchases not finished yet.
    virtual std::vector<std::string> unfinishedTransactions() const = 0;
    // Ends in onRestoreCompleted or onRestoreFailed.
    virtual void restorePurchases() = 0;
    virtual bool isOwned(const std::string& productName) const = 0;
    // The product of that name, or nothing when the store does not know it.
    virtual const StoreProduct* findProduct(const std::string& productName) const = 0;
    // The price text of a product; empty when the store does not know it.
    std::string priceText(const std::string& productName) const {
        const StoreProduct* product = findProduct(productName);
        return product ? product->priceText : std::string();
    }
    virtual void showAlert(const std::string& title, const std::string& message) = 0;

    std::function<void()> onInitialized;
    std::function<void(const StoreTransaction&)> onPurchaseCompleted;
    std::function<void(const StoreTransaction&)> onPurchaseFailed;
    // The purchase waits for an approval; its answer comes later, maybe in a later run.
    std::function<void(const StoreTransaction&)> onPurchaseDeferred;
    std::function<void()> onRestoreCompleted;
    std::function<void()> onRestoreFailed;
};

}  // namespace game
