#include "services/PurchaseLedger.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using game::PurchaseLedger;
using Grant = game::PurchaseLedger::Grant;

namespace {

// What a grant writes: coins and boosters up, a stamp, a key deleted.
void creditBundle(engine::PreferenceStore& values) {
    values.setInt("coins", values.getInt("coins", 0) + 500);
    values.setInt("hints", values.getInt("hints", 0) + 10);
    values.setString("stamp", "2026-06-02 12:00:00");
    values.deleteKey("old");
}

// Counts the commits that reach the store below.
struct CountingStore : engine::MemoryPreferenceStore {
    int commits = 0;
    bool commit(const engine::PreferenceWrites& writes) override {
        ++commits;
        return MemoryPreferenceStore::commit(writes);
    }
};

}  // namespace

TEST(PurchaseLedger, AGrantAndItsIdLandInOneCommit) {
    CountingStore values;
    values.setInt("coins", 100);
    values.setInt("old", 1);
    values.commits = 0;
    PurchaseLedger ledger(values);
    Grant result = ledger.grant("txn-1", "Master Bundle", [&] {
        creditBundle(ledger);
        // The grant reads its own writes; the store below has none of them yet.
        EXPECT_EQ(ledger.getInt("coins"), 600);
        EXPECT_FALSE(ledger.hasKey("old"));
        EXPECT_EQ(ledger.getString("hints", "none"), "none");
        EXPECT_EQ(values.getInt("coins"), 100);
        EXPECT_TRUE(values.hasKey("old"));
    });
    EXPECT_EQ(result, Grant::Granted);
    EXPECT_EQ(values.commits, 1);
    EXPECT_EQ(values.getInt("coins"), 600);
    EXPECT_EQ(values.getInt("hints"), 10);
    EXPECT_EQ(values.getString("stamp"), "2026-06-02 12:00:00");
    EXPECT_FALSE(values.hasKey("old"));
    EXPECT_TRUE(ledger.isGranted("txn-1"));
    EXPECT_EQ(ledger.grantedTransactions(), std::vector<std::string>{"txn-1"});

    // Outside a grant writes go straight through.
    ledger.setInt("coins", 7);
    EXPECT_EQ(values.getInt("coins"), 7);
}

// The id stays once granted, so a store that tells one transaction again and
// again (or with no id at all) pays once at most.
TEST(PurchaseLedger, AnEmptyOrRepeatedIdIsRefusedWithAWarning) {
    engine::MemoryPreferenceStore values;
    PurchaseLedger ledger(values);
    engine::LogCapture log;
    int credited = 0;
    auto credit = [&] { ledger.setInt("coins", ledger.getInt("coins") + 1000), ++credited; };
    EXPECT_EQ(ledger.grant("txn-1", "1000 Coins", credit), Grant::Granted);
    EXPECT_EQ(ledger.grant("txn-1", "1000 Coins", credit), Grant::Refused);
    EXPECT_EQ(ledger.grant("txn-1", "1000 Coins", credit), Grant::Refused);
    EXPECT_EQ(ledger.grant("", "1000 Coins", credit), Grant::Refused);
    EXPECT_EQ(ledger.grant("", "1000 Coins", credit), Grant::Refused);
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(values.getInt("coins"), 1000);
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 4u);
    // Still known after a restart.
    PurchaseLedger restarted(values);
    EXPECT_EQ(restarted.grant("txn-1", "1000 Coins", credit), Grant::Refused);
}

// A store that cannot write (a locked or full disk): nothing of the grant is
// kept, the id is not marked, and the same transaction is granted later.
TEST(PurchaseLedger, AGrantThatCannotBeStoredKeepsNothing) {
    engine::MemoryPreferenceStore values;
    values.setInt("coins", 100);
    PurchaseLedger ledger(values);
    values.refuseWrites(true);
    engine::LogCapture log;
    EXPECT_EQ(ledger.grant("txn-2", "Master Bundle", [&] { creditBundle(ledger); }),
              Grant::NotStored);
    EXPECT_EQ(ledger.getInt("coins"), 100);
    EXPECT_FALSE(ledger.isGranted("txn-2"));
    values.refuseWrites(false);
    EXPECT_EQ(ledger.grant("txn-2", "Master Bundle", [&] { creditBundle(ledger); }),
              Grant::Granted);
    EXPECT_EQ(values.getInt("coins"), 600);
}

// The newest ids are kept, and every id the store still reports however old;
// a grant writes a few small rows however long the ledger is.
TEST(PurchaseLedger, TheLedgerKeepsTheNewestIdsAndThoseStillReported) {
    CountingStore values;
    PurchaseLedger ledger(values);
    ledger.setStillReported([](const std::string& id) { return id == "t3"; });
    const int total = PurchaseLedger::MaxKeptIds + 20;
    auto id = [](int i) {
        std::string text = "t";
        text += std::to_string(i);
        return text;
    };
    for (int i = 1; i <= total; ++i)
        ASSERT_EQ(ledger.grant(id(i), "150 Coins", nullptr), Grant::Granted);
    EXPECT_EQ(ledger.grantedTransactions().size(), std::size_t(PurchaseLedger::MaxKeptIds));
    EXPECT_EQ(ledger.grantedTransactions().front(), id(21));
    EXPECT_TRUE(ledger.isGranted("t3"));
    EXPECT_FALSE(ledger.isGranted("t4"));
    EXPECT_TRUE(ledger.isGranted(id(21)));
    EXPECT_TRUE(ledger.isGranted(id(total)));
    // Ring slots, granted marks and the count: the file holds about one row an id.
    EXPECT_LE(values.size(), std::size_t(2 * PurchaseLedger::MaxKeptIds + 3));
    EXPECT_EQ(values.commits, total);
}

// An older run wrote a grant down as "granting" and was killed before its
// writes: the next start makes them, and making them again changes nothing.
// A write no store kind holds (a number past 64 bits, a float past a float)
// is left out, never wrapped round into the player's coins.
TEST(PurchaseLedger, AGrantAnOlderRunLeftHalfDoneIsFinishedAtTheStart) {
    engine::MemoryPreferenceStore values;
    values.setInt("coins", 100);
    values.setString(PurchaseLedger::LedgerKey, R"({"txn-3": {"product": "500 Coins",
        "state": "granting", "writes": [["coins", "int", 600], ["hints", "int", 7],
        ["speed", "float", 1e300], ["lives", "int", 18446744073709551615],
        ["old", "delete", null]]}})");
    values.setInt("old", 1);
    PurchaseLedger ledger(values);
    EXPECT_EQ(values.getInt("coins"), 600);
    EXPECT_EQ(values.getInt("hints"), 7);
    EXPECT_FALSE(values.hasKey("speed"));
    EXPECT_FALSE(values.hasKey("lives"));
    EXPECT_FALSE(values.hasKey("old"));
    EXPECT_TRUE(ledger.isGranted("txn-3"));
    EXPECT_FALSE(values.hasKey(PurchaseLedger::LedgerKey));
    values.setInt("coins", 50);
    PurchaseLedger again(values);
    EXPECT_EQ(values.getInt("coins"), 50);
}
