#include "services/PurchaseLedger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

namespace {

constexpr const char* Granting = "granting";
constexpr const char* Granted = "granted";

nlohmann::json readLedger(const engine::PreferenceStore& values) {
    std::string text = values.getString(PurchaseLedger::LedgerKey, "");
    if (text.empty()) return nlohmann::json::object();
    // An older ledger held at most a few hundred entries.
    constexpr std::size_t MaxLedgerBytes = 4 * 1024 * 1024;
    if (text.size() > MaxLedgerBytes) {
        engine::Log::error("the purchase ledger is larger than it can be; it starts empty");
        return nlohmann::json::object();
    }
    auto ledger = nlohmann::json::parse(text, nullptr, false);
    if (!ledger.is_object()) {
        engine::Log::error("the purchase ledger is damaged; it starts empty");
        return nlohmann::json::object();
    }
    return ledger;
}

// An entry's "state", or empty when the entry is not one the ledger wrote.
std::string stateOf(const nlohmann::json& entry) {
    if (!entry.is_object()) return "";
    auto state = entry.find("state");
    return state != entry.end() && state->is_string() ? state->get<std::string>() : "";
}

// A positive number is read as unsigned: past 2^63 - 1 no store kind holds it.
bool fitsInt64(const nlohmann::json& number) {
    return !number.is_number_unsigned() ||
           number.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

// [key, kind, value] rows of an entry an older run left "granting".
engine::PreferenceWrites writesOf(const nlohmann::json& entry) {
    engine::PreferenceWrites writes;
    auto list = entry.find("writes");
    for (const auto& w : list != entry.end() ? *list : nlohmann::json::array()) {
        if (!w.is_array() || w.size() != 3 || !w[0].is_string() || !w[1].is_string()) continue;
        std::string key = w[0].get<std::string>();
        std::string kind = w[1].get<std::string>();
        if (kind == "int" && w[2].is_number_integer() && fitsInt64(w[2]))
            writes.push_back({key, w[2].get<std::int64_t>()});
        else if (kind == "float" && w[2].is_number() &&
                 std::fabs(w[2].get<double>()) <= std::numeric_limits<float>::max())
            writes.push_back({key, w[2].get<float>()});
        else if (kind == "string" && w[2].is_string())
            writes.push_back({key, w[2].get<std::string>()});
        else if (kind == "delete")
            writes.push_back({key, std::monostate{}});
    }
    return writes;
}

}  // namespace

PurchaseLedger::PurchaseLedger(engine::PreferenceStore& values) : TransactionStore(values) {
    foldOlderLedger();
}

void PurchaseLedger::foldOlderLedger() {
    if (!values.hasKey(LedgerKey)) return;
    nlohmann::json ledger = readLedger(values);
    // One commit: the grants an older run left half done, every id it
    // granted in the ring, and the old key gone.
    atomically([&] {
        for (auto& [id, entry] : ledger.items()) {
            std::string state = stateOf(entry);
            if (state == Granting) {
                engine::Log::info("purchase: finishing the grant of " + id +
                                  " cut short last time");
                commit(writesOf(entry));
            } else if (state != Granted) {
                continue;
            }
            if (!id.empty() && !isGranted(id)) note(id);
        }
        deleteKey(LedgerKey);
    });
}

void PurchaseLedger::note(const std::string& transactionId) {
    std::int64_t number = getInt(CountKey, 0) + 1;
    std::string slot = SlotPrefix + std::to_string(number % MaxKeptIds);
    // The id this slot held leaves the ledger, unless the store still has it open.
    std::string pushedOut = getString(slot, "");
    if (!pushedOut.empty() && !(stillReported && stillReported(pushedOut)))
        deleteKey(GrantedPrefix + pushedOut);
    commit({{GrantedPrefix + transactionId, number}, {slot, transactionId}, {CountKey, number}});
}

PurchaseLedger::Grant PurchaseLedger::grant(const std::string& transactionId,
                                            const std::string& productName,
                                            const std::function<void()>& credit) {
    if (transactionId.empty()) {
        engine::Log::warning("purchase: a transaction of " + productName +
                             " has no id; it is not granted");
        return Grant::Refused;
    }
    if (isGranted(transactionId)) {
        engine::Log::warning("purchase: transaction " + transactionId + " (" + productName +
                             ") was granted before; it is not granted again");
        return Grant::Refused;
    }
    bool stored = atomically([&] {
        if (credit) credit();
        note(transactionId);
    });
    return stored ? Grant::Granted : Grant::NotStored;
}

bool PurchaseLedger::isGranted(const std::string& transactionId) const {
    return !transactionId.empty() && hasKey(GrantedPrefix + transactionId);
}

std::vector<std::string> PurchaseLedger::grantedTransactions() const {
    std::vector<std::string> ids;
    std::int64_t count = getInt(CountKey, 0);
    for (std::int64_t number = std::max<std::int64_t>(1, count - MaxKeptIds + 1); number <= count;
         ++number) {
        std::string id = getString(SlotPrefix + std::to_string(number % MaxKeptIds), "");
        if (isGranted(id)) ids.push_back(id);
    }
    return ids;
}

}  // namespace game
