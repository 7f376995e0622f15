#pragma once

#include <functional>
#include <string>

namespace game {

// A store product as the purchase flow reads it.
struct StoreProduct {
    std::string name;
    std::string priceText;
};

// The phone's store purchase package. The purchase manager sets the
// notification callbacks before it calls initialize(); each callback may be
// left empty.
class StorePackage {
public:
    // Set by the scene assembly; empty in tests that do not need it.
    static inline StorePackage* Instance = nullptr;

    virtual ~StorePackage() = default;

    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    // Buys the product of that name; ends in onPurchaseCompleted or onPurchaseFailed.
    virtual void purchase(const std::string& productName) = 0;
    // Ends in onRestoreCompleted or onRestoreFailed.
    virtual void restorePurchases() = 0;
    virtual bool isOwned(const std::string& productName) const = 0;
    // The product of that name, or nothing when the store does not know it.
    virtual const StoreProduct* findProduct(const std::string& productName) const = 0;
    virtual void showAlert(const std::string& title, const std::string& message) = 0;

    std::function<void()> onInitialized;
    std::function<void(const StoreProduct&)> onPurchaseCompleted;
    std::function<void(const StoreProduct&)> onPurchaseFailed;
    std::function<void()> onRestoreCompleted;
    std::function<void()> onRestoreFailed;
};

}  // namespace game
