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

std::string productOf(const nlohmann::json& entry) {
    auto product = entry.find("product");
    return product != entry.end() && product->is_string() ? product->get<std::string>() : "";
}

// The order of grants; entries of older runs without one count as the oldest.
std::int64_t seqOf(const nlohmann::json& entry) {
    auto seq = entry.is_object() ? entry.find("seq") : entry.end();
    return seq != entry.end() && seq->is_number_integer() ? seq->get<std::int64_t>() : 0;
}

std::int64_t nextSeq(const nlohmann::json& ledger) {
    std::int64_t highest = 0;
    for (const auto& [id, entry] : ledger.items())
        highest = std::max(highest, seqOf(entry));
    return highest + 1;
}

engine::PreferenceWrite ledgerWrite(const nlohmann::json& ledger) {
    if (ledger.empty()) return {PurchaseLedger::LedgerKey, std::monostate{}};
    // Ids are the store's text: a byte that is not UTF-8 is replaced, never fatal.
    return {PurchaseLedger::LedgerKey,
            ledger.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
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
    resumeUnfinished();
}

void PurchaseLedger::resumeUnfinished() {
    nlohmann::json ledger = readLedger(values);
    for (auto& [id, entry] : ledger.items()) {
        if (stateOf(entry) != Granting) continue;
        engine::Log::info("purchase: finishing the grant of " + id + " cut short last time");
        engine::PreferenceWrites writes = writesOf(entry);
        entry = {{"product", productOf(entry)}, {"state", Granted}, {"seq", nextSeq(ledger)}};
        writes.push_back(ledgerWrite(ledger));
        values.commit(writes);
    }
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
        nlohmann::json ledger = readLedger(*this);
        ledger[transactionId] = {
            {"product", productName}, {"state", Granted}, {"seq", nextSeq(ledger)}};
        commit({ledgerWrite(ledger)});
    });
    return stored ? Grant::Granted : Grant::NotStored;
}

bool PurchaseLedger::isGranted(const std::string& transactionId) const {
    nlohmann::json ledger = readLedger(*this);
    auto it = ledger.find(transactionId);
    return it != ledger.end() && stateOf(*it) == Granted;
}

std::vector<std::string> PurchaseLedger::grantedTransactions() const {
    std::vector<std::string> ids;
    nlohmann::json ledger = readLedger(*this);
    for (auto& [id, entry] : ledger.items())
        if (stateOf(entry) == Granted) ids.push_back(id);
    return ids;
}

void PurchaseLedger::prune(const std::vector<std::string>& stillReported) {
    nlohmann::json ledger = readLedger(*this);
    if (ledger.size() <= MaxKeptIds) return;
    std::vector<std::pair<std::int64_t, std::string>> bySeq;
    for (auto& [id, entry] : ledger.items())
        bySeq.emplace_back(seqOf(entry), id);
    std::sort(bySeq.begin(), bySeq.end(), std::greater<>());
    for (std::size_t i = MaxKeptIds; i < bySeq.size(); ++i) {
        const std::string& id = bySeq[i].second;
        bool reported =
            std::find(stillReported.begin(), stillReported.end(), id) != stillReported.end();
        if (!reported && stateOf(ledger[id]) == Granted) ledger.erase(id);
    }
    commit({ledgerWrite(ledger)});
}

}  // namespace game
