#include "scenario/SoakWatch.h"

#include <signal.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "data/GameConstant.h"
#include "services/PurchaseLedger.h"

using game::GameConstant;

namespace {

// What the game reads when the coin key is missing.
constexpr int StartingCoins = 100;
constexpr const char* LedgerKey = game::PurchaseLedger::LedgerKey;

// The transactions a purchase ledger value marks granted.
std::set<std::string> grantedIn(std::string_view value) {
    std::set<std::string> granted;
    nlohmann::json ledger = nlohmann::json::parse(value, nullptr, false);
    if (!ledger.is_object()) return granted;
    for (auto& [id, entry] : ledger.items())
        if (entry.is_object() && entry.value("state", "") == "granted") granted.insert(id);
    return granted;
}

// The coin counts that the grants a kill cut short (still "granting") set.
std::set<int> coinsSetByUnfinishedGrants(std::string_view value) {
    std::set<int> coins;
    nlohmann::json ledger = nlohmann::json::parse(value, nullptr, false);
    if (!ledger.is_object()) return coins;
    for (auto& [id, entry] : ledger.items()) {
        if (!entry.is_object() || entry.value("state", "") != "granting") continue;
        for (const auto& write : entry.value("writes", nlohmann::json::array()))
            if (write.is_array() && write.size() == 3 && write[0] == GameConstant::CurrCoins &&
                write[2].is_number_integer())
                coins.insert(write[2].get<int>());
    }
    return coins;
}

}  // namespace

SoakWatch::SoakWatch(std::unique_ptr<engine::PreferenceStore> inner, SoakWatchState& state,
                     bool watchValues)
    : inner(std::move(inner)), state(state), watchValues(watchValues) {
    // What an earlier process granted is not new here.
    if (!watchValues) return;
    std::string ledger = this->inner->getString(LedgerKey, "");
    grantedInLedger = grantedIn(ledger);
    resumedCoins = coinsSetByUnfinishedGrants(ledger);
}

void SoakWatch::beforeWrite() {
    if (state.killAtNextWrite) ::kill(::getpid(), SIGKILL);
}

bool SoakWatch::commit(const engine::PreferenceWrites& writes) {
    beforeWrite();
    // What the commit changes, seen against the file before it: the coin
    // count's last write and the ledger's last write.
    const engine::PreferenceValue* coins = nullptr;
    const engine::PreferenceValue* ledger = nullptr;
    // Ids the commit marks granted that the file did not hold yet.
    std::vector<std::string> newlyGranted;
    const std::string granted = game::PurchaseLedger::GrantedPrefix;
    for (const engine::PreferenceWrite& write : writes) {
        if (write.key == GameConstant::CurrCoins) coins = &write.value;
        if (write.key == LedgerKey) ledger = &write.value;
        if (watchValues && write.key.rfind(granted, 0) == 0 &&
            !std::holds_alternative<std::monostate>(write.value) && !inner->hasKey(write.key))
            newlyGranted.push_back(write.key.substr(granted.size()));
    }
    int before = watchValues && coins
                     ? static_cast<int>(inner->getInt(GameConstant::CurrCoins, StartingCoins))
                     : 0;
    if (!inner->commit(writes)) return false;
    if (!watchValues) return true;
    for (const std::string& id : newlyGranted)
        if (!grantedInLedger.count(id) && state.record) state.record->add("granted " + id);
    grantedInLedger.insert(newlyGranted.begin(), newlyGranted.end());
    if (coins) {
        if (auto* to = std::get_if<std::int64_t>(coins))
            coinsChanged(before, static_cast<int>(*to));
        else if (state.fault.empty())
            state.fault = "the coin count was deleted";
    }
    if (ledger)
        if (auto* text = std::get_if<std::string>(ledger)) ledgerWritten(*text);
    return true;
}

void SoakWatch::deleteAll() {
    beforeWrite();
    if (watchValues && state.fault.empty()) state.fault = "every player value was deleted";
    inner->deleteAll();
}

void SoakWatch::coinsChanged(int from, int to) {
    if (state.record) state.record->add("coins " + std::to_string(from) + " " + std::to_string(to));
    if (from != state.coins && state.fault.empty())
        state.fault = "a coin write found " + std::to_string(from) +
                      " coins where the ledger has " + std::to_string(state.coins);
    if (to < 0 && state.fault.empty()) state.fault = "coins went negative: " + std::to_string(to);
    state.coins = to;
    if (resumedCoins.erase(to)) return;
    if (to > from) (state.started ? state.grantedSinceStart : state.grantedAtStartUp) += to - from;
    if (to < from) state.spentSinceStart += from - to;
}

void SoakWatch::ledgerWritten(std::string_view value) {
    std::set<std::string> granted = grantedIn(value);
    // Entries leave the ledger once the store closes them; what is new here
    // was granted by this write.
    for (const std::string& id : granted)
        if (!grantedInLedger.count(id) && state.record) state.record->add("granted " + id);
    grantedInLedger = granted;
}
