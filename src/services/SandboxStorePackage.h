#pragma once

#include <string>
#include <vector>

#include "engine/core/InstanceClaim.h"
#include "platform/SandboxStore.h"
#include "services/StorePackage.h"

namespace game {

// The store package of the desktop build: the sandbox store behind the
// package's interface. Its notifications become the package's callbacks, and
// its native alerts are the game's own alert pop-up.
class SandboxStorePackage : public StorePackage {
public:
    explicit SandboxStorePackage(platform::SandboxStore& store);
    ~SandboxStorePackage() override;
    SandboxStorePackage(const SandboxStorePackage&) = delete;
    SandboxStorePackage& operator=(const SandboxStorePackage&) = delete;

    void initialize() override { store.initialise(); }
    bool isInitialized() const override { return store.initialised(); }
    std::string purchase(const std::string& productName) override { return store.buy(productName); }
    void finishTransaction(const std::string& transactionId) override {
        store.finish(transactionId);
    }
    std::vector<std::string> unfinishedTransactions() const override;
    void restorePurchases() override { store.restore(); }
    bool isOwned(const std::string& productName) const override {
        return store.isOwned(productName);
    }
    const StoreProduct* findProduct(const std::string& productName) const override;
    void showAlert(const std::string& title, const std::string& message) override;

    platform::SandboxStore& sandbox() { return store; }

private:
    void onStoreEvent(const platform::StoreEvent& event);

    platform::SandboxStore& store;
    std::vector<StoreProduct> catalogue;
    int listener = 0;
    engine::InstanceClaim<StorePackage> handle{StorePackage::Instance, this};
};

}  // namespace game
