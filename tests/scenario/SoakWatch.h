#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "scenario/SoakRecord.h"

// What a soak process's watches share: the record, the kill to come and the
// coin count the file must hold.
struct SoakWatchState {
    SoakRecord* record = nullptr;
    // Set: the process kills itself (SIGKILL) just before the next write.
    bool killAtNextWrite = false;
    // The coin count of the ledger; every coin write must start from it.
    int coins = 100;
    // Coins granted and spent by this process, for the analytics records to
    // match. A grant the last process began and a kill cut short is finished
    // at the start from the purchase ledger, and reported by nobody: those
    // coins are left out here.
    long long grantedSinceStart = 0, spentSinceStart = 0;
    // Coins granted while the game was still being built (a purchase the
    // store finishes at start-up): recorded before the soak can listen, or
    // by a flight that lands later.
    bool started = false;
    long long grantedAtStartUp = 0;
    // The first thing the watch found wrong; empty while all holds.
    std::string fault;
};

// Stands between the game and one of its preference files in a soak process.
// It can kill the process just before a write, which leaves the file as a
// kill at that moment does. On the player's file it writes down each change
// of the coin count (the game's coins change only by writing that key) and
// each purchase the game's ledger marks granted, the moment the file holds it.
class SoakWatch : public engine::PreferenceStore {
public:
    // watchValues: the player's file; otherwise only the kill applies.
    SoakWatch(std::unique_ptr<engine::PreferenceStore> inner, SoakWatchState& state,
              bool watchValues);

    std::int64_t getInt(std::string_view key, std::int64_t d) const override {
        return inner->getInt(key, d);
    }
    float getFloat(std::string_view key, float d) const override { return inner->getFloat(key, d); }
    std::string getString(std::string_view key, std::string_view d) const override {
        return inner->getString(key, d);
    }
    bool hasKey(std::string_view key) const override { return inner->hasKey(key); }
    void save() override { inner->save(); }
    bool commit(const engine::PreferenceWrites& writes) override;
    void deleteAll() override;

private:
    void beforeWrite();
    // The coin count went from `from` to `to`.
    void coinsChanged(int from, int to);
    // The purchase ledger's value is now `value`: note the newly granted.
    void ledgerWritten(std::string_view value);

    std::unique_ptr<engine::PreferenceStore> inner;
    SoakWatchState& state;
    bool watchValues;
    std::set<std::string> grantedInLedger;
    // The coin counts the purchase ledger will set when it finishes the
    // grants cut short last time.
    std::set<int> resumedCoins;
};
