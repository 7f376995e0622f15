#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/StorePackage.h"

namespace game {

// A store for tests: it knows the products it is given, records purchases,
// finished transactions, restores and alerts, and lets the test decide how
// each purchase ends. Purchases get the ids "t1", "t2", ... in order.
class RecordingStore : public StorePackage {
public:
    void initialize() override;
    bool isInitialized() const override { return initialized; }
    std::string purchase(const std::string& productName) override;
    void finishTransaction(const std::string& transactionId) override;
    std::vector<std::string> unfinishedTransactions() const override;
    void restorePurchases() override { ++restores; }
    bool isOwned(const std::string& productName) const override {
        return owned.count(productName) > 0;
    }
    const StoreProduct* findProduct(const std::string& productName) const override;
    void showAlert(const std::string& title, const std::string& message) override {
        alerts.emplace_back(title, message);
    }

    void addProduct(std::string name, std::string priceText);
    // Ends the last purchase of that name as the store would (a product never
    // asked for gets a transaction of its own); a completed one becomes owned
    // and stays unfinished until the game finishes it.
    void completePurchase(const std::string& productName);
    void failPurchase(const std::string& productName);
    void deferPurchase(const std::string& productName);
    // Tells a charged transaction again, as a store does after a restart.
    void tellAgain(const std::string& transactionId, const std::string& productName);
    void completeRestore();
    void failRestore();

    bool initialized = false;
    std::vector<StoreProduct> products;
    std::set<std::string> owned;
    // (id, product) of every purchase asked for, in order.
    std::vector<std::pair<std::string, std::string>> purchases;
    std::vector<std::string> finished;
    std::set<std::string> charged;
    int restores = 0;
    std::vector<std::pair<std::string, std::string>> alerts;

private:
    StoreTransaction lastOf(const std::string& productName);
};

}  // namespace game
