#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/StorePackage.h"

namespace game {

// A store for tests: it knows the products it is given, records purchases,
// restores and alerts, and lets the test decide how each one ends.
class RecordingStore : public StorePackage {
public:
    void initialize() override;
    bool isInitialized() const override { return initialized; }
    void purchase(const std::string& productName) override { purchases.push_back(productName); }
    void restorePurchases() override { ++restores; }
    bool isOwned(const std::string& productName) const override {
        return owned.count(productName) > 0;
    }
    const StoreProduct* findProduct(const std::string& productName) const override;
    void showAlert(const std::string& title, const std::string& message) override {
        alerts.emplace_back(title, message);
    }

    void addProduct(std::string name, std::string priceText);
    // End a purchase of that name as the store would; a completed one becomes owned.
    void completePurchase(const std::string& productName);
    void failPurchase(const std::string& productName);
    void completeRestore();
    void failRestore();

    bool initialized = false;
    std::vector<StoreProduct> products;
    std::set<std::string> owned;
    std::vector<std::string> purchases;
    int restores = 0;
    std::vector<std::pair<std::string, std::string>> alerts;

private:
    StoreProduct productOrName(const std::string& productName) const;
};

}  // namespace game
