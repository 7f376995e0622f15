#include "platform/SandboxStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/res/Settings.h"

using namespace platform;

namespace {

// One product that is owned for good and two consumables, which can be bought again. The delay of
// one second is what the run() calls in the tests are measured against.
SandboxStore::Config testCatalogue(StoreMode mode = StoreMode::Approve) {
    SandboxStore::Config c;
    c.products = {{"Remove Ads", "$2.99", false},
                  {"Piggy Bank", "$1.99", true},
                  {"150 Coins", "$0.99", true}};
    c.purchaseDelaySeconds = 1;
    c.mode = mode;
    return c;
}

// A started store on a record that outlives it, whose notifications are
// written down as "purchase completed txn-1 Remove Ads".
struct StoreFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the record must stay declared above the store
    // that is built on it.
    engine::MemoryPreferenceStore record;
    std::unique_ptr<SandboxStore> store;
    std::vector<std::string> heard;
    // Never cleared, unlike heard, so events.back() gives the latest event with the details the
    // written lines leave out, such as price and reason.
    std::vector<StoreEvent> events;

    StoreFixture() { start(); }
    // A new store on the same record, as the next run of the game opens it.
    void start(StoreMode mode = StoreMode::Approve) {
        // On a restart the new store is built before the assignment destroys the old one, so it
        // sees only what the old one had already put in the record.
        store = std::make_unique<SandboxStore>(record, testCatalogue(mode));
        // Added before initialise, so that the initialised event and any purchases told again at
        // the start are heard too.
        store->addListener([this](const StoreEvent& e) {
            events.push_back(e);
            std::string line = storeEventTypeName(e.type);
            if (!e.transactionId.empty()) line += " " + e.transactionId;
            if (!e.product.name.empty()) line += " " + e.product.name;
            if (e.restored) line += " (restored)";
            heard.push_back(line);
        });
        // Initialising takes effect at the next update. A step of 0 brings it about without using
        // up any purchase delay.
        store->initialise();
        store->update(0);
    }
    void run(double seconds) {
        // Quarters are exact in binary, and the small margin keeps the count of steps right. For
        // run(1), t takes the values 0, 0.25, 0.5 and 0.75, which makes four updates of 0.25.
        for (double t = 0; t < seconds - 1e-9; t += 0.25)
            store->update(0.25);
    }
    // Hands over the lines and leaves heard empty, so each check sees only what was told since the
    // last take.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

}  // namespace

TEST(SandboxStore, InitialisesAtTheNextUpdateAndCallsBackOnce) {
    engine::MemoryPreferenceStore record;
    SandboxStore store(record, testCatalogue());
    int calls = 0;
    std::vector<StoreEventType> types;
    store.addListener([&](const StoreEvent& e) { types.push_back(e.type); });
    store.initialise([&] { ++calls; });
    EXPECT_FALSE(store.initialised());
    store.update(0);
    // A further second must not announce the start again or repeat the callback.
    store.update(1);
    EXPECT_TRUE(store.initialised());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(types, std::vector<StoreEventType>{StoreEventType::Initialised});
}

TEST_F(StoreFixture, ApprovedPurchaseCompletesAfterTheDelayWithItsTransaction) {
    // Drops the "initialised" line that the fixture's own start wrote.
    take();
    EXPECT_EQ(store->buy("150 Coins"), "txn-1");
    // Stops a quarter short of the one-second delay; the next run(0.25) reaches it.
    run(0.75);
    EXPECT_TRUE(heard.empty());
    run(0.25);
    ASSERT_EQ(take(), std::vector<std::string>{"purchase completed txn-1 150 Coins"});
    EXPECT_EQ(events.back().product.price, "$0.99");
    // A consumable is never owned, even once it is paid for.
    EXPECT_FALSE(store->isOwned("150 Coins"));
    // Charged and open until the game finishes it.
    ASSERT_EQ(store->openTransactions().size(), 1u);
    EXPECT_EQ(store->openTransactions()[0].state, StoreTransaction::State::Approved);
    // Finishing closes the transaction but leaves it in the history.
    store->finish("txn-1");
    EXPECT_TRUE(store->openTransactions().empty());
    EXPECT_EQ(store->history().size(), 1u);
}

TEST_F(StoreFixture, FailuresCarryTheProductAndTheirReason) {
    // The unknown product is tried in Dialog mode as well. It must fail with nobody confirming
    // anything, so no dialog may open for a product that cannot be sold.
    struct Case {
        StoreMode mode;
        const char* product;
        const char* reason;
    } cases[] = {{StoreMode::Decline, "Remove Ads", "declined"},
                 {StoreMode::Cancel, "Piggy Bank", "cancelled"},
                 {StoreMode::Approve, "Unknown Pack", "product unavailable"},
                 {StoreMode::Dialog, "Unknown Pack", "product unavailable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(storeModeName(c.mode)) + " " + c.product);
        take();
        store->setMode(c.mode);
        std::string id = store->buy(c.product);
        run(1);
        ASSERT_EQ(take(), std::vector<std::string>{"purchase failed " + id + " " + c.product});
        EXPECT_EQ(events.back().reason, c.reason);
        EXPECT_FALSE(store->isOwned(c.product));
        EXPECT_TRUE(store->openTransactions().empty());
    }
    // The same store went through all four failures, and none of them counts as a purchase made.
    EXPECT_TRUE(store->history().empty());
}

TEST(SandboxStore, PurchaseBeforeInitialisationFails) {
    engine::MemoryPreferenceStore record;
    // Dialog mode makes a wrongly accepted purchase visible, since it would then be waiting for
    // confirmation.
    SandboxStore store(record, testCatalogue(StoreMode::Dialog));
    std::vector<StoreEvent> events;
    store.addListener([&](const StoreEvent& e) { events.push_back(e); });
    store.buy("Remove Ads");
    store.restore();
    EXPECT_FALSE(store.awaitingConfirmation());
    store.update(1);
    // The early purchase and the early restore each fail with an event of their own, in the order
    // they were asked for.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, StoreEventType::PurchaseFailed);
    EXPECT_EQ(events[0].reason, "store not initialised");
    EXPECT_EQ(events[1].type, StoreEventType::RestoreFailed);
    EXPECT_FALSE(store.isOwned("Remove Ads"));
}

TEST_F(StoreFixture, TheDialogWaitsForThePlayersAnswer) {
    // The fixture has already started in Approve mode, so the store is started again in the mode
    // under test.
    start(StoreMode::Dialog);
    take();
    std::string first = store->buy("Remove Ads");
    std::string second = store->buy("150 Coins");
    // Five times the delay. Time alone must not settle a purchase that waits for an answer, and
    // the second one queues behind the first.
    run(5);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(store->awaitingConfirmation());
    EXPECT_EQ(store->awaitingConfirmation()->product, "Remove Ads");
    EXPECT_TRUE(store->busy());

    store->confirm(StoreMode::Approve);
    // The next purchase's dialog shows while the first is charged.
    EXPECT_EQ(store->awaitingConfirmation()->product, "150 Coins");
    // The delay counts from the answer and not from buy, and the five seconds spent waiting do not
    // shorten it.
    run(1);
    EXPECT_EQ(take(), std::vector<std::string>{"purchase completed " + first + " Remove Ads"});
    EXPECT_TRUE(store->isOwned("Remove Ads"));

    store->confirm(StoreMode::Cancel);
    // With both purchases answered no dialog is left, though the refusal is still told only after
    // the delay.
    EXPECT_FALSE(store->awaitingConfirmation());
    run(1);
    EXPECT_EQ(take(), std::vector<std::string>{"purchase failed " + second + " 150 Coins"});
    EXPECT_EQ(events.back().reason, "cancelled");
    EXPECT_FALSE(store->busy());
}

TEST_F(StoreFixture, ADeferredPurchaseWaitsAcrossARestartForItsAnswer) {
    store->setMode(StoreMode::Pending);
    take();
    std::string approved = store->buy("150 Coins");
    std::string declined = store->buy("Piggy Bank");
    run(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"purchase deferred " + approved + " 150 Coins",
                                                "purchase deferred " + declined + " Piggy Bank"}));
    // A deferred purchase waits for an answer from outside, so it does not keep the store busy.
    EXPECT_FALSE(store->busy());

    start();
    // Purchases still pending come back from the record but are not announced, unlike charged ones
    // that were never finished.
    EXPECT_EQ(take(), std::vector<std::string>{"initialised"});
    ASSERT_EQ(store->openTransactions().size(), 2u);
    EXPECT_EQ(store->openTransactions()[0].state, StoreTransaction::State::Pending);
    // Resolving answers every deferred purchase.
    EXPECT_EQ(store->resolvePending(true), 2);
    EXPECT_EQ(take(), (std::vector<std::string>{"purchase completed " + approved + " 150 Coins",
                                                "purchase completed " + declined + " Piggy Bank"}));
    // Answered purchases are no longer pending, so a second answer finds none and cannot turn them
    // into failures.
    EXPECT_EQ(store->resolvePending(false), 0);

    store->setMode(StoreMode::Pending);
    std::string refused = store->buy("150 Coins");
    run(1);
    take();
    EXPECT_EQ(store->resolvePending(false), 1);
    EXPECT_EQ(take(), std::vector<std::string>{"purchase failed " + refused + " 150 Coins"});
}

TEST_F(StoreFixture, AnInterruptedPurchaseIsToldAtTheNextStartUntilFinished) {
    store->setMode(StoreMode::Interrupt);
    take();
    std::string id = store->buy("Remove Ads");
    run(2);
    // Charged, but this run never hears of it.
    EXPECT_TRUE(heard.empty());
    // Ownership is recorded with the charge and does not depend on the event being heard.
    EXPECT_TRUE(store->isOwned("Remove Ads"));

    start();
    EXPECT_EQ(take(), (std::vector<std::string>{"initialised",
                                                "purchase completed " + id + " Remove Ads"}));
    // Not finished by the game: told again at the start after.
    start();
    EXPECT_EQ(take(), (std::vector<std::string>{"initialised",
                                                "purchase completed " + id + " Remove Ads"}));
    // Only finish ends the repeats; being told of the purchase is not enough.
    store->finish(id);
    start();
    EXPECT_EQ(take(), std::vector<std::string>{"initialised"});
    // Numbers are never given out twice.
    EXPECT_EQ(store->buy("150 Coins"), "txn-2");
}

TEST_F(StoreFixture, RestoreAnnouncesOwnedNonConsumablesAgainThenCompletes) {
    // One non-consumable and one consumable are bought, and only the first may come back in the
    // restore.
    store->buy("Remove Ads");
    store->buy("Piggy Bank");
    run(1);
    take();

    store->restore();
    run(0.75);
    EXPECT_TRUE(heard.empty());
    run(0.25);
    // A restored product carries no transaction number, so the written line goes straight from the
    // event to the name.
    EXPECT_EQ(take(), (std::vector<std::string>{"purchase completed Remove Ads (restored)",
                                                "restore completed"}));

    store->setMode(StoreMode::Decline);
    store->restore();
    run(1);
    EXPECT_EQ(take(), std::vector<std::string>{"restore failed"});
}

TEST_F(StoreFixture, ListenerMayBuyAgainWhileBeingTold) {
    // The second request starts from the answer and waits its own delay.
    int answered = 0;
    // The store must cope with a new purchase added while it is still telling listeners. answered
    // grows only on completed purchases, and the test for 1 stops the chain after one extra
    // purchase.
    store->addListener([&](const StoreEvent& e) {
        if (e.type == StoreEventType::PurchaseCompleted && ++answered == 1) store->buy("150 Coins");
    });
    store->buy("150 Coins");
    run(1);
    // A count of 2 here would mean the new purchase had shared the second already spent by the
    // first.
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(store->busy());
    run(1);
    EXPECT_EQ(answered, 2);
}

// A product whose price is not text or whose flag is not a switch still sells
// with the defaults, and the mistake is logged (found by fuzzing: it threw).
TEST(SandboxStore, MistypedProductFieldsKeepTheirDefaults) {
    engine::Settings::reload();
    engine::Settings::set("store.products",
                          R"([{"name": "p", "price": 5, "consumable": "yes"}, 7, {"name": "q"}])");
    engine::LogCapture log;
    auto config = SandboxStore::Config::fromSettings();
    // The made-up products are needed only while the config is read, so the settings are loaded
    // afresh for the tests that follow.
    engine::Settings::reload();
    // The bare 7 is not a product and adds nothing to the list, while the entry after it is still
    // read.
    ASSERT_EQ(config.products.size(), 2u);
    EXPECT_EQ(config.products[0].name, "p");
    EXPECT_EQ(config.products[0].price, "");
    EXPECT_TRUE(config.products[0].consumable);
    EXPECT_EQ(config.products[1].name, "q");
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 2u);
}

// The shipped settings hold the whole catalogue the screens sell, and the
// store asks the player in its dialog.
TEST(SandboxStore, ShippedCatalogueHasEveryProductWithAPrice) {
    engine::Settings::reload();
    auto config = SandboxStore::Config::fromSettings();
    EXPECT_EQ(config.mode, StoreMode::Dialog);
    EXPECT_DOUBLE_EQ(config.purchaseDelaySeconds, 1);
    const std::vector<std::string> names = {
        "Remove Ads",       "Piggy Bank",    "Special Offer1", "Special Offer2", "Special Offer3",
        "Special Offer4",   "Master Bundle", "Super Bundle",   "Mega Bundle",    "Giant Bundle",
        "Legendary Bundle", "150 Coins",     "500 Coins",      "1000 Coins"};
    engine::MemoryPreferenceStore record;
    SandboxStore store(record, config);
    // Equal sizes, together with each distinct name being found below, mean that the settings hold
    // no product beyond this list.
    ASSERT_EQ(store.products().size(), names.size());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // An ASSERT, because the lines below dereference the product.
        ASSERT_NE(store.product(name), nullptr);
        EXPECT_EQ(store.priceText(name).substr(0, 1), "$");
        EXPECT_EQ(store.product(name)->consumable, name != "Remove Ads");
    }
    // An unknown product has an empty price text and is not an error.
    EXPECT_EQ(store.priceText("Nothing"), "");
}

// A record that is not what the store writes: one error line, and the store
// starts from an empty record rather than stopping the game.
TEST(SandboxStore, ADamagedRecordStartsEmpty) {
    // A next number no counter reaches was undefined behaviour (found by fuzzing).
    for (const char* text :
         {"not json", "{\"next\": \"x\"}", "{\"open\": [{\"state\": 5}]}", "{\"next\": 1e300}",
          "{\"next\": 9223372036854775808}", "{\"next\": -4}", "{\"next\": 0}"}) {
        SCOPED_TRACE(text);
        engine::MemoryPreferenceStore record;
        record.setString(SandboxStore::RecordKey, text);
        SandboxStore store(record, testCatalogue());
        engine::LogCapture log;
        EXPECT_TRUE(store.openTransactions().empty());
        EXPECT_EQ(store.buy("150 Coins"), "txn-1");
        EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                                 "the sandbox store's record is damaged; it starts empty"));
    }
}

// As real stores' test modes do, an owned one-time product is not sold again,
// in any mode and without a dialog: the purchase fails as already owned and
// nothing is charged. Consumables sell as often as they are bought.
TEST_F(StoreFixture, AnOwnedNonConsumableIsNeverChargedTwice) {
    store->buy("Remove Ads");
    run(1);
    ASSERT_TRUE(store->isOwned("Remove Ads"));
    for (StoreMode mode : {StoreMode::Approve, StoreMode::Dialog, StoreMode::Interrupt}) {
        SCOPED_TRACE(storeModeName(mode));
        start(mode);
        take();
        events.clear();
        const std::string id = store->buy("Remove Ads");
        EXPECT_FALSE(store->awaitingConfirmation());
        run(1);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, StoreEventType::PurchaseFailed);
        EXPECT_EQ(events[0].transactionId, id);
        EXPECT_EQ(events[0].reason, "already owned");
        EXPECT_EQ(store->history().size(), 1u);
    }
    start(StoreMode::Approve);
    store->buy("150 Coins");
    store->buy("150 Coins");
    run(1);
    EXPECT_EQ(store->history().size(), 3u);
}

// The counter is 64 bits and checked: past 2^53 the record stays readable
// (an owned "Remove Ads" was once lost there), and at its very end a purchase
// is declined rather than given a number twice.
TEST(SandboxStore, TheCounterRunsTo64BitsAndDeclinesAtItsEnd) {
    engine::MemoryPreferenceStore record;
    record.setString(SandboxStore::RecordKey,
                     R"({"next": 9007199254740993, "owned": ["Remove Ads"]})");
    {
        SandboxStore store(record, testCatalogue());
        EXPECT_EQ(store.buy("150 Coins"), "txn-9007199254740993");
        EXPECT_TRUE(store.isOwned("Remove Ads"));
    }
    record.setString(SandboxStore::RecordKey,
                     R"({"next": 9223372036854775807, "owned": ["Remove Ads"]})");
    auto config = testCatalogue();
    config.mode = StoreMode::Approve;
    config.purchaseDelaySeconds = 0;
    SandboxStore store(record, config);
    std::vector<StoreEventType> events;
    store.addListener([&](const StoreEvent& e) { events.push_back(e.type); });
    engine::LogCapture log;
    store.buy("150 Coins");
    store.buy("150 Coins");
    store.update(1);
    EXPECT_EQ(events, (std::vector<StoreEventType>{StoreEventType::PurchaseFailed,
                                                   StoreEventType::PurchaseFailed}));
    EXPECT_TRUE(store.openTransactions().empty());
    EXPECT_TRUE(store.isOwned("Remove Ads"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "store: every transaction number is used; 150 Coins is declined"));
}

// Thousands of charged purchases left open (a record planted by hand once
// took two minutes to start, every grant rewriting the whole record): those
// the game finishes while the start tells them are written in one go.
TEST(SandboxStore, PurchasesFinishedWhileTheStartTellsThemAreWrittenOnce) {
    struct CountingRecord : engine::MemoryPreferenceStore {
        int commits = 0;
        bool commit(const engine::PreferenceWrites& writes) override {
            ++commits;
            return MemoryPreferenceStore::commit(writes);
        }
    } record;
    std::string open;
    for (int i = 1; i <= 500; ++i)
        open += std::string(open.empty() ? "" : ",") + R"({"id": "txn-)" + std::to_string(i) +
                R"(", "product": "150 Coins", "state": "approved"})";
    record.setString(SandboxStore::RecordKey, R"({"next": 501, "open": [)" + open + "]}");
    record.commits = 0;
    SandboxStore store(record, testCatalogue());
    int told = 0;
    store.addListener([&](const StoreEvent& e) {
        if (e.type != StoreEventType::PurchaseCompleted) return;
        ++told;
        store.finish(e.transactionId);
    });
    store.initialise();
    store.update(1);
    EXPECT_EQ(told, 500);
    EXPECT_EQ(record.commits, 1);
    EXPECT_TRUE(store.openTransactions().empty());
    EXPECT_TRUE(SandboxStore(record, testCatalogue()).openTransactions().empty());
}
