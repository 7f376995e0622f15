#include "doubles/RecordingStore.h"

#include <algorithm>

namespace game {

void RecordingStore::initialize() {
    initialized = true;
    if (onInitialized) onInitialized();
}

std::string RecordingStore::purchase(const std::string& productName) {
    // Built in two steps: g++ 12 warns wrongly on "t" + std::to_string(...).
    std::string id = "t";
    id += std::to_string(purchases.size() + 1);
    purchases.emplace_back(id, productName);
    return id;
}

void RecordingStore::finishTransaction(const std::string& transactionId) {
    finished.push_back(transactionId);
    charged.erase(transactionId);
}

std::vector<std::string> RecordingStore::unfinishedTransactions() const {
    return {charged.begin(), charged.end()};
}

const StoreProduct* RecordingStore::findProduct(const std::string& productName) const {
    for (auto& product : products)
        if (product.name == productName) return &product;
    return nullptr;
}

void RecordingStore::addProduct(std::string name, std::string priceText) {
    products.push_back({std::move(name), std::move(priceText)});
}

StoreTransaction RecordingStore::lastOf(const std::string& productName) {
    for (auto it = purchases.rbegin(); it != purchases.rend(); ++it)
        if (it->second == productName) return {it->first, productName, false};
    return {purchase(productName), productName, false};
}

void RecordingStore::completePurchase(const std::string& productName) {
    StoreTransaction t = lastOf(productName);
    owned.insert(productName);
    charged.insert(t.id);
    if (onPurchaseCompleted) onPurchaseCompleted(t);
}

void RecordingStore::failPurchase(const std::string& productName) {
    if (onPurchaseFailed) onPurchaseFailed(lastOf(productName));
}

void RecordingStore::deferPurchase(const std::string& productName) {
    if (onPurchaseDeferred) onPurchaseDeferred(lastOf(productName));
}

void RecordingStore::tellAgain(const std::string& transactionId, const std::string& productName) {
    charged.insert(transactionId);
    if (onPurchaseCompleted) onPurchaseCompleted({transactionId, productName, false});
}

void RecordingStore::completeRestore() {
    for (const std::string& name : owned)
        if (onPurchaseCompleted) onPurchaseCompleted({"", name, true});
    if (onRestoreCompleted) onRestoreCompleted();
}

void RecordingStore::failRestore() {
    if (onRestoreFailed) onRestoreFailed();
}

}  // namespace game
