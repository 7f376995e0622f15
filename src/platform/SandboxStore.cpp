#include "platform/SandboxStore.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"

namespace platform {

namespace {

constexpr double Epsilon = 1e-6;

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
        product.price = entry.value("price", std::string());
        product.consumable = entry.value("consumable", true);
        products.push_back(std::move(product));
    }
    return products;
}

}  // namespace

const char* storeModeName(StoreMode mode) {
    return mode == StoreMode::Approve ? "approve" : "decline";
}

std::optional<StoreMode> storeModeFromName(std::string_view name) {
    for (StoreMode mode : {StoreMode::Approve, StoreMode::Decline})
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
        case StoreEventType::RestoreCompleted:
            return "restore completed";
        case StoreEventType::RestoreFailed:
            return "restore failed";
    }
    return "?";
}

SandboxStore::Config SandboxStore::Config::fromSettings() {
    // The built-in defaults are the Config's own; a setting present replaces one.
    Config config;
    config.products = parseProducts(productListFromSettings());
    config.purchaseDelaySeconds =
        engine::Settings::getNumber("store.purchaseDelaySeconds", config.purchaseDelaySeconds);
    config.nativeAlerts = engine::Settings::getBool("store.nativeAlerts", config.nativeAlerts);
    const char* defaultMode = storeModeName(config.mode);
    std::string modeName = engine::Settings::getString("store.mode", defaultMode);
    if (auto mode = storeModeFromName(modeName))
        config.mode = *mode;
    else
        engine::Log::error("unknown store.mode \"" + modeName + "\"; using " + defaultMode);
    return config;
}

SandboxStore::SandboxStore(engine::PreferenceStore& prefs, Config config)
    : prefs(prefs), config(std::move(config)) {}

void SandboxStore::initialise(std::function<void()> onInitialised) {
    pending.push_back({Pending::Kind::Initialise, 0, "", std::move(onInitialised)});
}

void SandboxStore::buy(std::string_view name) {
    pending.push_back({Pending::Kind::Buy, config.purchaseDelaySeconds, std::string(name), {}});
}

void SandboxStore::restore() {
    pending.push_back({Pending::Kind::Restore, config.purchaseDelaySeconds, "", {}});
}

bool SandboxStore::isOwned(std::string_view name) const {
    const StoreProduct* known = product(name);
    if (!known || known->consumable) return false;
    return prefs.getInt(std::string(OwnedKeyPrefix) + std::string(name), 0) == 1;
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

void SandboxStore::showAlert(std::string_view title, std::string_view message) {
    shownAlerts.push_back({std::string(title), std::string(message)});
    engine::Log::info("store alert: " + std::string(title) + " " + std::string(message));
    if (alertWindow && config.nativeAlerts)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, shownAlerts.back().title.c_str(),
                                 shownAlerts.back().message.c_str(), alertWindow);
}

void SandboxStore::update(double dt) {
    dt = std::max(0.0, dt);
    // Take out what is due first: answers may start new requests, which then
    // wait for a later update.
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        it->secondsLeft -= dt;
        if (it->secondsLeft <= Epsilon) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& request : due)
        answer(request);
}

void SandboxStore::answer(Pending& request) {
    switch (request.kind) {
        case Pending::Kind::Initialise:
            isInitialised = true;
            emit({StoreEventType::Initialised, {}, false, ""});
            if (request.onInitialised) request.onInitialised();
            break;
        case Pending::Kind::Buy:
            answerBuy(request.productName);
            break;
        case Pending::Kind::Restore:
            answerRestore();
            break;
    }
}

void SandboxStore::answerBuy(const std::string& name) {
    const StoreProduct* known = product(name);
    StoreProduct reported = known ? *known : StoreProduct{name, "", true};
    std::string reason;
    if (!isInitialised)
        reason = "store not initialised";
    else if (!known)
        reason = "product unavailable";
    else if (config.mode == StoreMode::Decline)
        reason = "declined";
    if (!reason.empty()) {
        emit({StoreEventType::PurchaseFailed, std::move(reported), false, reason});
        return;
    }
    // Ownership is written before anyone hears of the purchase.
    if (!reported.consumable) prefs.setInt(std::string(OwnedKeyPrefix) + name, 1);
    emit({StoreEventType::PurchaseCompleted, std::move(reported), false, ""});
}

void SandboxStore::answerRestore() {
    if (!isInitialised || config.mode == StoreMode::Decline) {
        emit({StoreEventType::RestoreFailed,
              {},
              false,
              isInitialised ? "declined" : "store not initialised"});
        return;
    }
    // As a real store does, owned non-consumables are announced again first.
    for (const StoreProduct& owned : config.products)
        if (isOwned(owned.name)) emit({StoreEventType::PurchaseCompleted, owned, true, ""});
    emit({StoreEventType::RestoreCompleted, {}, false, ""});
}

void SandboxStore::emit(StoreEvent event) {
    listeners.notify(event);
}

}  // namespace platform
