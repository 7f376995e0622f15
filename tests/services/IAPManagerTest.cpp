#include "services/IAPManager.h"

#include <gtest/gtest.h>

#include "doubles/RecordingAdManager.h"
#include "doubles/RecordingStore.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "services/AlertPrompt.h"
#include "services/PurchaseGrants.h"
#include "services/PurchaseLedger.h"

using namespace game;

namespace {

// The products' table as a list of what it was asked to grant; each grant
// writes one value, as a real one would. It is the one grant path, whether
// a screen waits for the purchase or not.
struct RecordingGrants : PurchaseGrants {
    engine::PreferenceStore& values;
    std::vector<std::string> granted;
    explicit RecordingGrants(engine::PreferenceStore& v) : values(v) {}
    void Grant(const std::string& productName) override {
        granted.push_back(productName);
        values.setInt("coins", values.getInt("coins", 0) + 150);
    }
    engine::InstanceClaim<PurchaseGrants> handle{PurchaseGrants::Instance, this};
};

struct IAPFixture : ::testing::Test {
    engine::MemoryPreferenceStore values;
    PurchaseLedger ledger{values};
    RecordingStore store;
    RecordingAdManager ads;
    RecordingGrants grants{ledger};
    std::unique_ptr<IAPManager> iap;
    std::vector<std::string> answers;

    IAPFixture() { iap = std::make_unique<IAPManager>(store, ledger, ads); }
    // A purchase whose screen notes the answer and marks the offer sold (a
    // write of its own that joins the grant's).
    void buy(const std::string& name) {
        iap->Purchase(name, [this](bool ok, const std::string& product) {
            ledger.afterCommit(
                [this, ok, product] { answers.push_back((ok ? "ok " : "failed ") + product); });
            if (ok) ledger.setInt("sold " + product, 1);
        });
    }
};

}  // namespace

TEST_F(IAPFixture, TheAnswerGoesToItsRequestAndTheGrantIsFinishedInTheStore) {
    EXPECT_TRUE(store.initialized);
    buy("150 Coins");
    EXPECT_TRUE(iap->isPurchasing());
    store.completePurchase("150 Coins");
    EXPECT_EQ(answers, std::vector<std::string>{"ok 150 Coins"});
    EXPECT_FALSE(iap->isPurchasing());
    EXPECT_EQ(values.getInt("coins"), 150);
    EXPECT_EQ(values.getInt("sold 150 Coins"), 1);
    EXPECT_EQ(store.finished, std::vector<std::string>{"t1"});
    EXPECT_TRUE(ledger.isGranted("t1"));

    buy("150 Coins");
    store.failPurchase("150 Coins");
    EXPECT_EQ(answers.back(), "failed 150 Coins");
    EXPECT_EQ(values.getInt("coins"), 150);
    EXPECT_EQ(store.finished.size(), 1u);
    EXPECT_EQ(grants.granted, std::vector<std::string>{"150 Coins"});
}

// The player file cannot be written (locked by another program, a full
// disk): the store is not told the purchase is done, no success is said, the
// player hears that the progress was not saved; the next start grants it.
TEST_F(IAPFixture, APurchaseWhoseGrantCannotBeStoredStaysOpenAtTheStore) {
    engine::LogCapture log;
    buy("150 Coins");
    values.refuseWrites(true);
    store.completePurchase("150 Coins");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(store.finished.empty());
    EXPECT_EQ(values.getInt("coins"), 0);
    EXPECT_FALSE(ledger.isGranted("t1"));
    EXPECT_EQ(
        store.alerts,
        (std::vector<std::pair<std::string, std::string>>{{SaveFailedTitle, SaveFailedMessage}}));

    // The next start: the store tells the open purchase again.
    values.refuseWrites(false);
    iap.reset();
    iap = std::make_unique<IAPManager>(store, ledger, ads);
    store.tellAgain("t1", "150 Coins");
    EXPECT_EQ(values.getInt("coins"), 150);
    EXPECT_EQ(store.finished, std::vector<std::string>{"t1"});
    store.tellAgain("t1", "150 Coins");
    EXPECT_EQ(values.getInt("coins"), 150);
}

// A deferred purchase lets the player buy on; its late answer goes to its own
// request when that is still the one waiting, else to the products' table.
TEST_F(IAPFixture, ALateAnswerNobodyWaitsForIsGrantedFromTheTable) {
    buy("150 Coins");
    store.deferPurchase("150 Coins");
    EXPECT_FALSE(iap->isPurchasing());
    store.completePurchase("150 Coins");
    EXPECT_EQ(answers, std::vector<std::string>{"ok 150 Coins"});
    grants.granted.clear();

    engine::LogCapture log;
    buy("500 Coins");
    store.deferPurchase("500 Coins");
    buy("1000 Coins");
    store.completePurchase("500 Coins");
    // Not the 1000 coins' request: the table grants it, once.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(grants.granted, std::vector<std::string>{"500 Coins"});
    EXPECT_EQ(values.getInt("coins"), 300);
    EXPECT_EQ(store.finished, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_TRUE(iap->isPurchasing());
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(IAPFixture, ATransactionToldAgainAfterARestartIsGrantedOnce) {
    // Granted by the last run, which ended before the store was told.
    ledger.grant("t7", "150 Coins", [&] { ledger.setInt("coins", 150); });
    store.tellAgain("t7", "150 Coins");
    EXPECT_TRUE(grants.granted.empty());
    EXPECT_EQ(values.getInt("coins"), 150);
    EXPECT_EQ(store.finished, std::vector<std::string>{"t7"});
    // The id stays: told once more, it still pays nothing.
    EXPECT_TRUE(ledger.isGranted("t7"));
    store.tellAgain("t7", "150 Coins");
    EXPECT_EQ(values.getInt("coins"), 150);

    // Charged in the last run and never granted: granted now.
    store.tellAgain("t8", "150 Coins");
    EXPECT_EQ(grants.granted, std::vector<std::string>{"150 Coins"});
    EXPECT_EQ(values.getInt("coins"), 300);
    EXPECT_EQ(store.finished, (std::vector<std::string>{"t7", "t7", "t8"}));
}

TEST_F(IAPFixture, RemoveAdsOwnedInTheStoreIsReadBackAtStartAndByRestore) {
    store.owned.insert(IAPManager::RemoveAdsProduct);
    iap.reset();
    iap = std::make_unique<IAPManager>(store, ledger, ads);
    EXPECT_EQ(values.getInt(IAPManager::AdRemovedKey), 1);
    EXPECT_TRUE(ads.adRemoved);

    // A restore tells it again: no purchase answer, an alert, the callback.
    ads.adRemoved = false;
    values.deleteKey(IAPManager::AdRemovedKey);
    buy("150 Coins");
    int restored = 0;
    iap->Restore([&] { ++restored; });
    store.completeRestore();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(ads.adRemoved);
    EXPECT_EQ(values.getInt(IAPManager::AdRemovedKey), 1);
    EXPECT_EQ(store.alerts, (std::vector<std::pair<std::string, std::string>>{
                                {"Congratulation", "Restore Completed!!!"}}));
    EXPECT_EQ(restored, 1);

    // A failed restore shows nothing; the callback still runs, and may be empty.
    iap->Restore([&] { ++restored; });
    store.failRestore();
    EXPECT_EQ(restored, 2);
    EXPECT_EQ(store.alerts.size(), 1u);
    iap->Restore(nullptr);
    store.completeRestore();
    EXPECT_EQ(store.alerts.size(), 2u);
}
