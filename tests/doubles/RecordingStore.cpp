#include "doubles/RecordingStore.h"

namespace game {

void RecordingStore::initialize() {
    initialized = true;
    if (onInitialized) onInitialized();
}

const StoreProduct* RecordingStore::findProduct(const std::string& productName) const {
    for (auto& product : products)
        if (product.name == productName) return &product;
    return nullptr;
}

void RecordingStore::addProduct(std::string name, std::string priceText) {
    products.push_back({std::move(name), std::move(priceText)});
}

StoreProduct RecordingStore::productOrName(const std::string& productName) const {
    if (const StoreProduct* known = findProduct(productName)) return *known;
    return {productName, ""};
}

void RecordingStore::completePurchase(const std::string& productName) {
    owned.insert(productName);
    if (onPurchaseCompleted) onPurchaseCompleted(productOrName(productName));
}

void RecordingStore::failPurchase(const std::string& productName) {
    if (onPurchaseFailed) onPurchaseFailed(productOrName(productName));
}

void RecordingStore::completeRestore() {
    if (onRestoreCompleted) onRestoreCompleted();
}

void RecordingStore::failRestore() {
    if (onRestoreFailed) onRestoreFailed();
}

}  // namespace game
