#include "services/PurchaseLedger.h"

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

bool fitsInt(const nlohmann::json& number) {
    if (number.is_number_unsigned())
        return number.get<unsigned long long>() <=
               static_cast<unsigned long long>(std::numeric_limits<int>::max());
    long long value = number.get<long long>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

void writeLedger(engine::PreferenceStore& values, const nlohmann::json& ledger) {
    if (ledger.empty())
        values.deleteKey(PurchaseLedger::LedgerKey);
    else
        values.setString(PurchaseLedger::LedgerKey, ledger.dump());
}

}  // namespace

PurchaseLedger::PurchaseLedger(engine::PreferenceStore& values) : values(values) {
    resumeUnfinished();
}

void PurchaseLedger::resumeUnfinished() {
    nlohmann::json ledger = readLedger(values);
    for (auto& [id, entry] : ledger.items()) {
        if (stateOf(entry) != Granting) continue;
        Writes writes;
        auto list = entry.find("writes");
        for (const auto& w : list != entry.end() ? *list : nlohmann::json::array()) {
            // [key, kind, value]; anything else is skipped.
            if (!w.is_array() || w.size() != 3 || !w[0].is_string() || !w[1].is_string()) continue;
            std::string key = w[0].get<std::string>();
            std::string kind = w[1].get<std::string>();
            // A number the store's kind cannot hold is no write the ledger made.
            if (kind == "int" && w[2].is_number_integer() && fitsInt(w[2]))
                writes.emplace_back(key, w[2].get<int>());
            else if (kind == "float" && w[2].is_number() &&
                     std::fabs(w[2].get<double>()) <= std::numeric_limits<float>::max())
                writes.emplace_back(key, w[2].get<float>());
            else if (kind == "string" && w[2].is_string())
                writes.emplace_back(key, w[2].get<std::string>());
            else if (kind == "delete")
                writes.emplace_back(key, std::monostate{});
        }
        engine::Log::info("purchase: finishing the grant of " + id + " cut short last time");
        apply(writes);
        entry = {{"product", productOf(entry)}, {"state", Granted}};
        writeLedger(values, ledger);
    }
}

bool PurchaseLedger::grant(const std::string& transactionId, const std::string& productName,
                           const std::function<void()>& credit) {
    if (isGranted(transactionId)) return false;
    // A grant asked for inside another joins it.
    if (held) {
        if (credit) credit();
        return true;
    }
    held.emplace();
    if (credit) credit();
    Writes writes = std::move(*held);
    held.reset();

    nlohmann::json ledger = readLedger(values);
    if (!writes.empty()) {
        // Written down first: from here a kill cannot lose the grant.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [key, value] : writes) {
            if (auto* i = std::get_if<int>(&value))
                list.push_back({key, "int", *i});
            else if (auto* f = std::get_if<float>(&value))
                list.push_back({key, "float", *f});
            else if (auto* s = std::get_if<std::string>(&value))
                list.push_back({key, "string", *s});
            else
                list.push_back({key, "delete", nullptr});
        }
        ledger[transactionId] = {{"product", productName}, {"state", Granting}, {"writes", list}};
        writeLedger(values, ledger);
        apply(writes);
    }
    ledger[transactionId] = {{"product", productName}, {"state", Granted}};
    writeLedger(values, ledger);
    return true;
}

bool PurchaseLedger::isGranted(const std::string& transactionId) const {
    nlohmann::json ledger = readLedger(values);
    auto it = ledger.find(transactionId);
    return it != ledger.end() && stateOf(*it) == Granted;
}

std::vector<std::string> PurchaseLedger::grantedTransactions() const {
    std::vector<std::string> ids;
    nlohmann::json ledger = readLedger(values);
    for (auto& [id, entry] : ledger.items())
        if (stateOf(entry) == Granted) ids.push_back(id);
    return ids;
}

void PurchaseLedger::forget(const std::string& transactionId) {
    nlohmann::json ledger = readLedger(values);
    if (ledger.erase(transactionId)) writeLedger(values, ledger);
}

void PurchaseLedger::apply(const Writes& writes) {
    for (const auto& [key, value] : writes) {
        if (auto* i = std::get_if<int>(&value))
            values.setInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            values.setFloat(key, *f);
        else if (auto* s = std::get_if<std::string>(&value))
            values.setString(key, *s);
        else
            values.deleteKey(key);
    }
}

const PurchaseLedger::Held* PurchaseLedger::heldFor(std::string_view key) const {
    if (!held) return nullptr;
    for (auto it = held->rbegin(); it != held->rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

void PurchaseLedger::hold(std::string_view key, Held value) {
    std::erase_if(*held, [key](const auto& write) { return write.first == key; });
    held->emplace_back(std::string(key), std::move(value));
}

int PurchaseLedger::getInt(std::string_view key, int defaultValue) const {
    if (const Held* h = heldFor(key)) {
        const int* i = std::get_if<int>(h);
        return i ? *i : defaultValue;
    }
    return values.getInt(key, defaultValue);
}

float PurchaseLedger::getFloat(std::string_view key, float defaultValue) const {
    if (const Held* h = heldFor(key)) {
        const float* f = std::get_if<float>(h);
        return f ? *f : defaultValue;
    }
    return values.getFloat(key, defaultValue);
}

std::string PurchaseLedger::getString(std::string_view key, std::string_view defaultValue) const {
    if (const Held* h = heldFor(key)) {
        const std::string* s = std::get_if<std::string>(h);
        return s ? *s : std::string(defaultValue);
    }
    return values.getString(key, defaultValue);
}

bool PurchaseLedger::hasKey(std::string_view key) const {
    if (const Held* h = heldFor(key)) return !std::holds_alternative<std::monostate>(*h);
    return values.hasKey(key);
}

void PurchaseLedger::setInt(std::string_view key, int value) {
    if (held)
        hold(key, value);
    else
        values.setInt(key, value);
}

void PurchaseLedger::setFloat(std::string_view key, float value) {
    if (held)
        hold(key, value);
    else
        values.setFloat(key, value);
}

void PurchaseLedger::setString(std::string_view key, std::string_view value) {
    if (held)
        hold(key, std::string(value));
    else
        values.setString(key, value);
}

void PurchaseLedger::deleteKey(std::string_view key) {
    if (held)
        hold(key, std::monostate{});
    else
        values.deleteKey(key);
}

void PurchaseLedger::deleteAll() {
    // Wiping every value is no part of a grant.
    if (held) engine::Log::error("purchase: a grant cannot delete every player value");
    values.deleteAll();
}

}  // namespace game
