#include "platform/SandboxStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/res/Settings.h"

using namespace platform;

namespace {

SandboxStore::Config testCatalogue() {
    SandboxStore::Config c;
    c.products = {{"Remove Ads", "$2.99", false},
                  {"Piggy Bank", "$1.99", true},
                  {"150 Coins", "$0.99", true}};
    c.purchaseDelaySeconds = 1;
    return c;
}

// A started store whose notifications are written down as "purchase completed Remove Ads".
struct StoreFixture : ::testing::Test {
    engine::MemoryPreferenceStore prefs;
    SandboxStore store{prefs, testCatalogue()};
    std::vector<std::string> heard;
    std::vector<StoreEvent> events;

    void SetUp() override {
        listenTo(store);
        store.initialise();
        store.update(0);
        heard.clear();
        events.clear();
    }
    void listenTo(SandboxStore& s) {
        s.addListener([this](const StoreEvent& e) {
            events.push_back(e);
            std::string line = storeEventTypeName(e.type);
            if (!e.product.name.empty()) line += " " + e.product.name;
            if (e.restored) line += " (restored)";
            heard.push_back(line);
        });
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25)
            store.update(0.25);
    }
};

}  // namespace

TEST(SandboxStore, InitialisesAtTheNextUpdateAndCallsBackOnce) {
    engine::MemoryPreferenceStore prefs;
    SandboxStore store(prefs, testCatalogue());
    int calls = 0;
    std::vector<StoreEventType> types;
    store.addListener([&](const StoreEvent& e) { types.push_back(e.type); });
    store.initialise([&] { ++calls; });
    EXPECT_FALSE(store.initialised());
    store.update(0);
    store.update(1);
    EXPECT_TRUE(store.initialised());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(types, std::vector<StoreEventType>{StoreEventType::Initialised});
}

TEST_F(StoreFixture, ApprovedPurchaseCompletesAfterTheDelayWithTheProduct) {
    store.buy("150 Coins");
    run(0.75);
    EXPECT_TRUE(heard.empty());
    run(0.25);
    ASSERT_EQ(heard, std::vector<std::string>{"purchase completed 150 Coins"});
    EXPECT_EQ(events[0].product.price, "$0.99");
    EXPECT_TRUE(events[0].product.consumable);
    EXPECT_FALSE(store.isOwned("150 Coins"));
    EXPECT_FALSE(store.busy());
}

TEST_F(StoreFixture, OwnedNonConsumableSurvivesARestart) {
    EXPECT_FALSE(store.isOwned("Remove Ads"));
    store.buy("Remove Ads");
    run(1);
    EXPECT_TRUE(store.isOwned("Remove Ads"));
    EXPECT_EQ(prefs.getInt(std::string(SandboxStore::OwnedKeyPrefix) + "Remove Ads"), 1);

    SandboxStore restarted(prefs, testCatalogue());
    EXPECT_TRUE(restarted.isOwned("Remove Ads"));
    EXPECT_FALSE(restarted.isOwned("Piggy Bank"));
}

TEST_F(StoreFixture, FailedPurchasesCarryTheProductAndGrantNothing) {
    store.setMode(StoreMode::Decline);
    store.buy("Remove Ads");
    store.buy("Unknown Pack");
    run(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"purchase failed Remove Ads",
                                               "purchase failed Unknown Pack"}));
    EXPECT_EQ(events[0].product.price, "$2.99");
    EXPECT_FALSE(store.isOwned("Remove Ads"));

    // An unknown product fails even when the sandbox approves.
    store.setMode(StoreMode::Approve);
    store.buy("Unknown Pack");
    run(1);
    EXPECT_EQ(heard.back(), "purchase failed Unknown Pack");
    EXPECT_EQ(events.back().reason, "product unavailable");
}

TEST(SandboxStore, PurchaseBeforeInitialisationFails) {
    engine::MemoryPreferenceStore prefs;
    SandboxStore store(prefs, testCatalogue());
    std::vector<StoreEvent> events;
    store.addListener([&](const StoreEvent& e) { events.push_back(e); });
    store.buy("Remove Ads");
    store.restore();
    store.update(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, StoreEventType::PurchaseFailed);
    EXPECT_EQ(events[1].type, StoreEventType::RestoreFailed);
    EXPECT_FALSE(store.isOwned("Remove Ads"));
}

TEST_F(StoreFixture, RestoreAnnouncesOwnedNonConsumablesAgainThenCompletes) {
    store.buy("Remove Ads");
    store.buy("Piggy Bank");
    run(1);
    heard.clear();

    store.restore();
    run(0.75);
    EXPECT_TRUE(heard.empty());
    run(0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"purchase completed Remove Ads (restored)",
                                               "restore completed"}));

    heard.clear();
    store.setMode(StoreMode::Decline);
    store.restore();
    run(1);
    EXPECT_EQ(heard, std::vector<std::string>{"restore failed"});
}

TEST_F(StoreFixture, ListenerMayBuyAgainWhileBeingTold) {
    // The second request starts from the answer and waits its own delay.
    int answered = 0;
    store.addListener([&](const StoreEvent& e) {
        if (e.type == StoreEventType::PurchaseCompleted && ++answered == 1) store.buy("150 Coins");
    });
    store.buy("150 Coins");
    run(1);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(store.busy());
    run(1);
    EXPECT_EQ(answered, 2);
}

TEST_F(StoreFixture, PricesAndAlertsAreRecordedWithoutAWindow) {
    EXPECT_EQ(store.priceText("Piggy Bank"), "$1.99");
    EXPECT_EQ(store.priceText("Nothing"), "");
    store.showAlert("Sorry!", "You purchase 150 Coins failed");
    ASSERT_EQ(store.alerts().size(), 1u);
    EXPECT_EQ(store.alerts()[0].title, "Sorry!");
    EXPECT_EQ(store.alerts()[0].message, "You purchase 150 Coins failed");
}

// The shipped settings hold the whole catalogue the screens sell.
TEST(SandboxStore, ShippedCatalogueHasEveryProductWithAPrice) {
    engine::Settings::reload();
    auto config = SandboxStore::Config::fromSettings();
    EXPECT_EQ(config.mode, StoreMode::Approve);
    EXPECT_DOUBLE_EQ(config.purchaseDelaySeconds, 1);
    const std::vector<std::string> names = {
        "Remove Ads",       "Piggy Bank",    "Special Offer1", "Special Offer2", "Special Offer3",
        "Special Offer4",   "Master Bundle", "Super Bundle",   "Mega Bundle",    "Giant Bundle",
        "Legendary Bundle", "150 Coins",     "500 Coins",      "1000 Coins"};
    engine::MemoryPreferenceStore prefs;
    SandboxStore store(prefs, config);
    ASSERT_EQ(store.products().size(), names.size());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        ASSERT_NE(store.product(name), nullptr);
        EXPECT_EQ(store.priceText(name).substr(0, 1), "$");
        EXPECT_EQ(store.product(name)->consumable, name != "Remove Ads");
    }
}
