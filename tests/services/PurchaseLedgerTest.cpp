#include "services/PurchaseLedger.h"

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"

using game::PurchaseLedger;

namespace {

// What a grant writes: coins and boosters up, a stamp, a key deleted.
void creditBundle(engine::PreferenceStore& values) {
    values.setInt("coins", values.getInt("coins", 0) + 500);
    values.setInt("hints", values.getInt("hints", 0) + 10);
    values.setString("stamp", "2026-06-02 12:00:00");
    values.deleteKey("old");
}

}  // namespace

TEST(PurchaseLedger, AGrantIsHeldBackThenAppliedWhole) {
    engine::MemoryPreferenceStore values;
    values.setInt("coins", 100);
    values.setInt("old", 1);
    PurchaseLedger ledger(values);
    bool ran = ledger.grant("txn-1", "Master Bundle", [&] {
        creditBundle(ledger);
        // The grant reads its own writes; the store below has none of them yet.
        EXPECT_EQ(ledger.getInt("coins"), 600);
        EXPECT_FALSE(ledger.hasKey("old"));
        EXPECT_EQ(ledger.getString("hints", "none"), "none");
        EXPECT_EQ(values.getInt("coins"), 100);
        EXPECT_TRUE(values.hasKey("old"));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(values.getInt("coins"), 600);
    EXPECT_EQ(values.getInt("hints"), 10);
    EXPECT_EQ(values.getString("stamp"), "2026-06-02 12:00:00");
    EXPECT_FALSE(values.hasKey("old"));
    EXPECT_TRUE(ledger.isGranted("txn-1"));
    EXPECT_EQ(ledger.grantedTransactions(), std::vector<std::string>{"txn-1"});

    // Granted once: asked again, nothing runs.
    int again = 0;
    EXPECT_FALSE(ledger.grant("txn-1", "Master Bundle", [&] { ++again; }));
    EXPECT_EQ(again, 0);
    EXPECT_EQ(values.getInt("coins"), 600);

    // Outside a grant writes go straight through; a forgotten entry leaves no key.
    ledger.setInt("coins", 7);
    EXPECT_EQ(values.getInt("coins"), 7);
    ledger.forget("txn-1");
    EXPECT_FALSE(values.hasKey(PurchaseLedger::LedgerKey));
}

// Killed after the grant was written down and only some of its writes made:
// the next start makes the rest, and making them again changes nothing.
TEST(PurchaseLedger, AGrantCutShortIsFinishedAtTheNextStart) {
    engine::MemoryPreferenceStore values;
    values.setInt("coins", 100);
    values.setInt("old", 1);
    // A ledger that records the grant and then "dies" after the first value.
    struct DyingStore : engine::MemoryPreferenceStore {
        engine::MemoryPreferenceStore& real;
        int writesLeft;
        DyingStore(engine::MemoryPreferenceStore& r, int n) : real(r), writesLeft(n) {}
        int getInt(std::string_view k, int d) const override { return real.getInt(k, d); }
        std::string getString(std::string_view k, std::string_view d) const override {
            return real.getString(k, d);
        }
        bool hasKey(std::string_view k) const override { return real.hasKey(k); }
        void setInt(std::string_view k, int v) override {
            if (writesLeft-- > 0) real.setInt(k, v);
        }
        void setString(std::string_view k, std::string_view v) override {
            if (writesLeft-- > 0) real.setString(k, v);
        }
        void deleteKey(std::string_view k) override {
            if (writesLeft-- > 0) real.deleteKey(k);
        }
    };
    for (int survived = 1; survived <= 5; ++survived) {
        SCOPED_TRACE(std::to_string(survived) + " writes made before the kill");
        engine::MemoryPreferenceStore copy = values;
        DyingStore dying(copy, survived);
        {
            PurchaseLedger ledger(dying);
            ledger.grant("txn-9", "Master Bundle", [&] { creditBundle(ledger); });
        }
        PurchaseLedger restarted(copy);
        EXPECT_EQ(copy.getInt("coins"), 600);
        EXPECT_EQ(copy.getInt("hints"), 10);
        EXPECT_FALSE(copy.hasKey("old"));
        EXPECT_TRUE(restarted.isGranted("txn-9"));
        PurchaseLedger once_more(copy);
        EXPECT_EQ(copy.getInt("coins"), 600);
    }
}

// A write the ledger could not have made (a whole number past an int, a float
// past a float) is left out of a cut-short grant, never wrapped round into
// the player's coins; the rest of the grant is made (found by fuzzing).
TEST(PurchaseLedger, WritesNoStoreKindHoldsAreLeftOut) {
    engine::MemoryPreferenceStore values;
    values.setInt("coins", 100);
    values.setString(PurchaseLedger::LedgerKey, R"({"txn-3": {"product": "500 Coins",
        "state": "granting", "writes": [["coins", "int", 4294967396], ["hints", "int", 7],
        ["speed", "float", 1e300], ["lives", "int", -4294967291]]}})");
    PurchaseLedger ledger(values);
    EXPECT_EQ(values.getInt("coins"), 100);
    EXPECT_EQ(values.getInt("hints"), 7);
    EXPECT_FALSE(values.hasKey("speed"));
    EXPECT_FALSE(values.hasKey("lives"));
    EXPECT_TRUE(ledger.isGranted("txn-3"));
}
