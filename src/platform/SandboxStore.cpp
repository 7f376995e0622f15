#include "platform/SandboxStore.h"

#include <set>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"

namespace platform {

namespace {

constexpr double Epsilon = 1e-6;

const StoreMode AllModes[] = {StoreMode::Dialog, StoreMode::Approve, StoreMode::Decline,
                              StoreMode::Cancel, StoreMode::Pending, StoreMode::Interrupt};

// The catalogue: the setting "store.products" as JSON text when it is given as
// text (an environment override), else the list in resources/settings.json.
nlohmann::json productListFromSettings() {
    std::string text = engine::Settings::getString("store.products");
    if (text.empty()) {
        auto file = engine::Resources::readText("settings.json");
        if (!file) return nlohmann::json::array();
        auto settings = nlohmann::json::parse(*file, nullptr, false);
        if (!settings.is_object() || !settings.contains("store") ||
            !settings["store"].is_object() || !settings["store"].contains("products"))
            return nlohmann::json::array();
        return settings["store"]["products"];
    }
    return nlohmann::json::parse(text, nullptr, false);
}

std::vector<StoreProduct> parseProducts(const nlohmann::json& list) {
    std::vector<StoreProduct> products;
    if (!list.is_array()) {
        engine::Log::error("store.products is not a list of products");
        return products;
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            engine::Log::error("store.products entry without a name: " + entry.dump());
            continue;
        }
        StoreProduct product;
        product.name = entry["name"].get<std::string>();
        // A price that is not text, or a consumable flag that is not a switch,
        // keeps its default: the product still sells.
        const auto price = entry.find("price");
        if (price != entry.end() && price->is_string()) product.price = price->get<std::string>();
        const auto consumable = entry.find("consumable");
        if (consumable != entry.end() && consumable->is_boolean())
            product.consumable = consumable->get<bool>();
        if ((price != entry.end() && !price->is_string()) ||
            (consumable != entry.end() && !consumable->is_boolean()))
            engine::Log::error("store.products entry " + product.name +
                               ": \"price\" must be text and \"consumable\" true or false");
        products.push_back(std::move(product));
    }
    return products;
}

std::optional<StoreTransaction::State> stateFromName(const std::string& name) {
    for (auto state : {StoreTransaction::State::Confirming, StoreTransaction::State::Pending,
                       StoreTransaction::State::Approved})
        if (name == transactionStateName(state)) return state;
    return std::nullopt;
}

}  // namespace

// What the store keeps between runs: the next transaction number, the owned
// non-consumables, the deferred and charged transactions not closed yet, and
// the last charged purchases.
struct SandboxStore::Record {
    long long next = 1;
    std::vector<std::string> owned;
    std::vector<StoreTransaction> open;
    std::vector<StoreTransaction> history;
};

const char* storeModeName(StoreMode mode) {
    switch (mode) {
        case StoreMode::Dialog:
            return "dialog";
        case StoreMode::Approve:
            return "approve";
        case StoreMode::Decline:
            return "decline";
        case StoreMode::Cancel:
            return "cancel";
        case StoreMode::Pending:
            return "pending";
        case StoreMode::Interrupt:
            return "interrupt";
    }
    return "?";
}

std::optional<StoreMode> storeModeFromName(std::string_view name) {
    for (StoreMode mode : AllModes)
        if (name == storeModeName(mode)) return mode;
    return std::nullopt;
}

const char* storeEventTypeName(StoreEventType type) {
    switch (type) {
        case StoreEventType::Initialised:
            return "initialised";
        case StoreEventType::PurchaseCompleted:
            return "purchase completed";
        case StoreEventType::PurchaseFailed:
            return "purchase failed";
        case StoreEventType::PurchaseDeferred:
            return "purchase deferred";
        case StoreEventType::RestoreCompleted:
            return "restore completed";
        case StoreEventType::RestoreFailed:
            return "restore failed";
    }
    return "?";
}

const char* transactionStateName(StoreTransaction::State state) {
    switch (state) {
        case StoreTransaction::State::Confirming:
            return "confirming";
        case StoreTransaction::State::Pending:
            return "pending";
        case StoreTransaction::State::Approved:
            return "approved";
    }
    return "?";
}

SandboxStore::Config SandboxStore::Config::fromSettings() {
    // The built-in defaults are the Config's own; a setting present replaces one.
    Config config;
    config.products = parseProducts(productListFromSettings());
    config.purchaseDelaySeconds =
        engine::Settings::getNumber("store.purchaseDelaySeconds", config.purchaseDelaySeconds);
    const char* defaultMode = storeModeName(config.mode);
    std::string modeName = engine::Settings::getString("store.mode", defaultMode);
    if (auto mode = storeModeFromName(modeName))
        config.mode = *mode;
    else
        engine::Log::error("unknown store.mode \"" + modeName + "\"; using " + defaultMode);
    return config;
}

SandboxStore::SandboxStore(engine::PreferenceStore& record, Config config)
    : record(record), config(std::move(config)) {}

SandboxStore::Record SandboxStore::load() const {
    // Read once: the store is the record's only writer while it lives.
    if (cached) return *cached;
    cached = std::make_shared<Record>(parse());
    return *cached;
}

SandboxStore::Record SandboxStore::parse() const {
    Record r;
    std::string text = record.getString(RecordKey, "");
    if (text.empty()) return r;
    // The record the store writes stays small (closed purchases leave it).
    if (text.size() > MaxRecordBytes) {
        engine::Log::error("the sandbox store's record is larger than " +
                           std::to_string(MaxRecordBytes) + " bytes; it starts empty");
        return r;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::error("the sandbox store's record is damaged; it starts empty");
        return r;
    }
    bool readable = false;
    try {
        readable = read(j, r);
    } catch (const nlohmann::json::exception&) {
    }
    if (!readable) {
        engine::Log::error("the sandbox store's record is damaged; it starts empty");
        r = Record();
    }
    return r;
}

bool SandboxStore::read(const nlohmann::json& j, Record& r) {
    // The next number is a whole number a counter can reach (the text gives
    // every whole number from 0 up as an unsigned one); 1e300, a text or one
    // past 2^53 is a damaged record.
    if (auto next = j.find("next"); next != j.end()) {
        if (!next->is_number_unsigned() || next->get<unsigned long long>() < 1 ||
            next->get<unsigned long long>() > MaxTransactionNumber)
            return false;
        r.next = next->get<long long>();
    }
    for (const auto& name : j.value("owned", nlohmann::json::array()))
        if (name.is_string()) r.owned.push_back(name.get<std::string>());
    auto readList = [](const nlohmann::json& list, std::vector<StoreTransaction>& into) {
        if (!list.is_array()) return;
        for (const auto& entry : list) {
            if (!entry.is_object()) continue;
            auto state = stateFromName(entry.value("state", std::string()));
            if (!state) continue;
            into.push_back(
                {entry.value("id", std::string()), entry.value("product", std::string()), *state});
        }
    };
    readList(j.value("open", nlohmann::json::array()), r.open);
    readList(j.value("history", nlohmann::json::array()), r.history);
    return true;
}

void SandboxStore::save(const Record& r) {
    auto list = [](const std::vector<StoreTransaction>& transactions) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& t : transactions)
            out.push_back(
                {{"id", t.id}, {"product", t.product}, {"state", transactionStateName(t.state)}});
        return out;
    };
    nlohmann::json j = {
        {"next", r.next}, {"owned", r.owned}, {"open", list(r.open)}, {"history", list(r.history)}};
    record.setString(RecordKey, j.dump());
    cached = std::make_shared<Record>(r);
}

void SandboxStore::initialise(std::function<void()> onInitialised) {
    Request request{Request::Kind::Initialise, "", "", std::nullopt, 0, std::move(onInitialised)};
    requests.push_back(std::move(request));
}

std::string SandboxStore::buy(std::string_view name) {
    // The number is taken at once, so no later run gives it out again.
    Record r = load();
    // A counter at its end gives out no number twice: the purchase is declined.
    bool exhausted = static_cast<unsigned long long>(r.next) >= MaxTransactionNumber;
    std::string id = "txn-" + std::to_string(r.next);
    if (exhausted)
        engine::Log::error("store: every transaction number is used; " + std::string(name) +
                           " is declined");
    else
        ++r.next;
    save(r);
    Request request{Request::Kind::Buy, id, std::string(name), std::nullopt, 0, {}};
    // A product the store cannot sell, a one-time product already owned, a
    // store not started, or one out of transaction numbers, never shows a dialog.
    if (config.mode != StoreMode::Dialog || !product(name) || !isInitialised || isOwned(name) ||
        exhausted) {
        request.answer = exhausted                          ? StoreMode::Decline
                         : config.mode == StoreMode::Dialog ? StoreMode::Approve
                                                            : config.mode;
        request.secondsLeft = config.purchaseDelaySeconds;
    }
    requests.push_back(std::move(request));
    return id;
}

void SandboxStore::restore() {
    StoreMode answer = config.mode == StoreMode::Dialog ? StoreMode::Approve : config.mode;
    requests.push_back({Request::Kind::Restore, "", "", answer, config.purchaseDelaySeconds, {}});
}

void SandboxStore::finish(std::string_view transactionId) {
    // While the start tells the open purchases, their closing is gathered and
    // written once at the end: thousands of them never cost a write each.
    if (finishing) {
        finishing->insert(std::string(transactionId));
        return;
    }
    Record r = load();
    auto before = r.open.size();
    std::erase_if(r.open, [&](const StoreTransaction& t) {
        return t.id == transactionId && t.state == StoreTransaction::State::Approved;
    });
    if (r.open.size() != before) save(r);
}

std::optional<StoreTransaction> SandboxStore::awaitingConfirmation() const {
    for (const Request& request : requests)
        if (request.kind == Request::Kind::Buy && !request.answer)
            return StoreTransaction{request.transactionId, request.productName,
                                    StoreTransaction::State::Confirming};
    return std::nullopt;
}

void SandboxStore::confirm(StoreMode answer) {
    if (answer != StoreMode::Approve && answer != StoreMode::Decline &&
        answer != StoreMode::Cancel) {
        engine::Log::error(std::string("the store's dialog has no answer ") +
                           storeModeName(answer));
        return;
    }
    for (Request& request : requests)
        if (request.kind == Request::Kind::Buy && !request.answer) {
            request.answer = answer;
            request.secondsLeft = config.purchaseDelaySeconds;
            return;
        }
}

int SandboxStore::resolvePending(bool approved) {
    Record r = load();
    std::vector<StoreTransaction> resolved;
    std::erase_if(r.open, [&](const StoreTransaction& t) {
        if (t.state != StoreTransaction::State::Pending) return false;
        resolved.push_back(t);
        return true;
    });
    if (resolved.empty()) return 0;
    if (!approved) {
        save(r);
        for (const auto& t : resolved)
            emit({StoreEventType::PurchaseFailed, reported(t.product), t.id, false, "declined"});
        return static_cast<int>(resolved.size());
    }
    for (const auto& t : resolved)
        approve(r, t.id, t.product);
    save(r);
    for (const auto& t : resolved)
        emit({StoreEventType::PurchaseCompleted, reported(t.product), t.id, false, ""});
    return static_cast<int>(resolved.size());
}

std::vector<StoreTransaction> SandboxStore::openTransactions() const {
    std::vector<StoreTransaction> all;
    if (auto shown = awaitingConfirmation()) all.push_back(*shown);
    for (const auto& t : load().open)
        all.push_back(t);
    return all;
}

std::vector<StoreTransaction> SandboxStore::history() const {
    return load().history;
}

bool SandboxStore::isOwned(std::string_view name) const {
    const StoreProduct* known = product(name);
    if (!known || known->consumable) return false;
    Record r = load();
    return std::find(r.owned.begin(), r.owned.end(), name) != r.owned.end();
}

const StoreProduct* SandboxStore::product(std::string_view name) const {
    auto it = std::find_if(config.products.begin(), config.products.end(),
                           [name](const StoreProduct& p) { return p.name == name; });
    return it == config.products.end() ? nullptr : &*it;
}

std::string SandboxStore::priceText(std::string_view name) const {
    const StoreProduct* known = product(name);
    return known ? known->price : std::string();
}

StoreProduct SandboxStore::reported(const std::string& name) const {
    const StoreProduct* known = product(name);
    return known ? *known : StoreProduct{name, "", true};
}

void SandboxStore::update(double dt) {
    dt = std::max(0.0, dt);
    // Take out what is due first: answers may start new requests, which then
    // wait for a later update. A purchase in its dialog waits for the player.
    std::vector<Request> due;
    for (auto it = requests.begin(); it != requests.end();) {
        if (!it->answer && it->kind == Request::Kind::Buy) {
            ++it;
            continue;
        }
        it->secondsLeft -= dt;
        if (it->secondsLeft <= Epsilon) {
            due.push_back(std::move(*it));
            it = requests.erase(it);
        } else {
            ++it;
        }
    }
    for (Request& request : due)
        answer(request);
}

void SandboxStore::answer(Request& request) {
    switch (request.kind) {
        case Request::Kind::Initialise: {
            isInitialised = true;
            emit({StoreEventType::Initialised, {}, "", false, ""});
            if (request.onInitialised) request.onInitialised();
            // Charged purchases the game never finished are told again.
            finishing.emplace();
            for (const auto& t : load().open)
                if (t.state == StoreTransaction::State::Approved)
                    emit({StoreEventType::PurchaseCompleted, reported(t.product), t.id, false, ""});
            std::set<std::string> closed = std::move(*finishing);
            finishing.reset();
            if (!closed.empty()) {
                Record r = load();
                std::erase_if(r.open, [&](const StoreTransaction& t) {
                    return t.state == StoreTransaction::State::Approved && closed.count(t.id);
                });
                save(r);
            }
            break;
        }
        case Request::Kind::Buy:
            answerBuy(request);
            break;
        case Request::Kind::Restore:
            answerRestore(*request.answer);
            break;
    }
}

void SandboxStore::answerBuy(const Request& request) {
    const std::string& name = request.productName;
    const std::string& id = request.transactionId;
    std::string reason;
    if (!isInitialised)
        reason = "store not initialised";
    else if (!product(name))
        reason = "product unavailable";
    else if (isOwned(name))
        reason = "already owned";  // as real stores' test modes answer: never charged twice
    else if (request.answer == StoreMode::Decline)
        reason = "declined";
    else if (request.answer == StoreMode::Cancel)
        reason = "cancelled";
    if (!reason.empty()) {
        emit({StoreEventType::PurchaseFailed, reported(name), id, false, reason});
        return;
    }
    Record r = load();
    if (request.answer == StoreMode::Pending) {
        r.open.push_back({id, name, StoreTransaction::State::Pending});
        save(r);
        emit({StoreEventType::PurchaseDeferred, reported(name), id, false, ""});
        return;
    }
    // Charged and written down before anyone hears of it.
    approve(r, id, name);
    save(r);
    if (request.answer == StoreMode::Interrupt) {
        engine::Log::info("store: " + id + " charged; the game hears of it at its next start");
        return;
    }
    emit({StoreEventType::PurchaseCompleted, reported(name), id, false, ""});
}

void SandboxStore::approve(Record& r, const std::string& id, const std::string& name) {
    r.open.push_back({id, name, StoreTransaction::State::Approved});
    r.history.push_back({id, name, StoreTransaction::State::Approved});
    if (r.history.size() > static_cast<size_t>(HistoryLength)) r.history.erase(r.history.begin());
    const StoreProduct* known = product(name);
    if (known && !known->consumable &&
        std::find(r.owned.begin(), r.owned.end(), name) == r.owned.end())
        r.owned.push_back(name);
}

void SandboxStore::answerRestore(StoreMode answer) {
    if (!isInitialised || answer == StoreMode::Decline || answer == StoreMode::Cancel) {
        emit({StoreEventType::RestoreFailed,
              {},
              "",
              false,
              isInitialised ? "declined" : "store not initialised"});
        return;
    }
    // As a real store does, owned non-consumables are announced again first.
    for (const StoreProduct& owned : config.products)
        if (isOwned(owned.name)) emit({StoreEventType::PurchaseCompleted, owned, "", true, ""});
    emit({StoreEventType::RestoreCompleted, {}, "", false, ""});
}

void SandboxStore::emit(StoreEvent event) {
    listeners.notify(event);
}

}  // namespace platform
