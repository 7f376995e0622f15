#include "services/SandboxStorePackage.h"

#include "engine/core/Log.h"
#include "services/AlertPrompt.h"

namespace game {

SandboxStorePackage::SandboxStorePackage(platform::SandboxStore& store) : store(store) {
    for (const platform::StoreProduct& product : store.products())
        catalogue.push_back({product.name, product.price});
    listener =
        store.addListener([this](const platform::StoreEvent& event) { onStoreEvent(event); });
}

SandboxStorePackage::~SandboxStorePackage() {
    store.removeListener(listener);
}

std::vector<std::string> SandboxStorePackage::unfinishedTransactions() const {
    std::vector<std::string> ids;
    for (const auto& t : store.openTransactions())
        if (t.state == platform::StoreTransaction::State::Approved) ids.push_back(t.id);
    return ids;
}

const StoreProduct* SandboxStorePackage::findProduct(const std::string& productName) const {
    for (const StoreProduct& product : catalogue)
        if (product.name == productName) return &product;
    return nullptr;
}

void SandboxStorePackage::showAlert(const std::string& title, const std::string& message) {
    engine::Log::info("store alert: " + title + " " + message);
    AlertPrompt::Instance->Show(title, message);
}

void SandboxStorePackage::onStoreEvent(const platform::StoreEvent& event) {
    using platform::StoreEventType;
    StoreTransaction transaction{event.transactionId, event.product.name, event.restored};
    switch (event.type) {
        case StoreEventType::Initialised:
            if (onInitialized) onInitialized();
            break;
        case StoreEventType::PurchaseCompleted:
            if (onPurchaseCompleted) onPurchaseCompleted(transaction);
            break;
        case StoreEventType::PurchaseFailed:
            engine::Log::info("store: " + event.transactionId + " " + event.product.name +
                              " failed: " + event.reason);
            if (onPurchaseFailed) onPurchaseFailed(transaction);
            break;
        case StoreEventType::PurchaseDeferred:
            if (onPurchaseDeferred) onPurchaseDeferred(transaction);
            break;
        case StoreEventType::RestoreCompleted:
            if (onRestoreCompleted) onRestoreCompleted();
            break;
        case StoreEventType::RestoreFailed:
            if (onRestoreFailed) onRestoreFailed();
            break;
    }
}

}  // namespace game
