#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Listeners.h"

struct SDL_Window;

namespace engine {
class PreferenceStore;
}

namespace platform {

// One entry of the store's catalogue, named by its display name ("Remove Ads").
struct StoreProduct {
    std::string name;
    std::string price;  // the price text shown on buttons, "$2.99"
    bool consumable = true;
};

// Whether the sandbox approves or declines purchases and restores.
enum class StoreMode { Approve, Decline };

enum class StoreEventType {
    Initialised,
    PurchaseCompleted,
    PurchaseFailed,
    RestoreCompleted,
    RestoreFailed
};

// A store notification. Purchase events carry the product (only its name when
// the catalogue does not know it); `restored` marks an owned product announced
// again by a restore; `reason` explains a failure.
struct StoreEvent {
    StoreEventType type;
    StoreProduct product;
    bool restored = false;
    std::string reason;
};

// A native alert the game asked for.
struct StoreAlert {
    std::string title;
    std::string message;
};

const char* storeModeName(StoreMode mode);
std::optional<StoreMode> storeModeFromName(std::string_view name);
const char* storeEventTypeName(StoreEventType type);

// The store purchase package as a sandbox: a catalogue from the settings,
// purchases and restores that answer after a short delay of game time, and
// non-consumable ownership kept in the preference store so it survives a restart.
class SandboxStore {
public:
    struct Config {
        std::vector<StoreProduct> products;
        double purchaseDelaySeconds = 1;
        StoreMode mode = StoreMode::Approve;
        bool nativeAlerts = true;

        // Each field from its setting, else the default above: "store.products"
        // ([{"name", "price", "consumable"}]), "store.purchaseDelaySeconds",
        // "store.mode" ("approve" | "decline"), "store.nativeAlerts".
        static Config fromSettings();
    };
    using Listener = std::function<void(const StoreEvent&)>;

    // Preference key of an owned non-consumable: this prefix and its name.
    static constexpr const char* OwnedKeyPrefix = "sandbox_owned_";

    // `prefs` must outlive the store.
    explicit SandboxStore(engine::PreferenceStore& prefs)
        : SandboxStore(prefs, Config::fromSettings()) {}
    SandboxStore(engine::PreferenceStore& prefs, Config config);

    // Starts the store; `onInitialised` runs once at the next update, after the
    // Initialised notification.
    void initialise(std::function<void()> onInitialised = nullptr);
    bool initialised() const { return isInitialised; }

    // Each answers after the purchase delay with a notification to the listeners.
    void buy(std::string_view name);
    void restore();

    bool isOwned(std::string_view name) const;
    const StoreProduct* product(std::string_view name) const;
    // The price text, or empty for a product the catalogue does not know.
    std::string priceText(std::string_view name) const;
    const std::vector<StoreProduct>& products() const { return config.products; }

    // Native alerts are always recorded; they also open a message box over
    // `window` when one is set and native alerts are allowed.
    void showAlert(std::string_view title, std::string_view message);
    const std::vector<StoreAlert>& alerts() const { return shownAlerts; }
    void setAlertWindow(SDL_Window* window) { alertWindow = window; }
    void setNativeAlerts(bool allowed) { config.nativeAlerts = allowed; }

    void setMode(StoreMode mode) { config.mode = mode; }
    StoreMode mode() const { return config.mode; }
    // Purchases, restores and the initialisation not answered yet.
    bool busy() const { return !pending.empty(); }

    void update(double dt);

    int addListener(Listener listener) { return listeners.add(std::move(listener)); }
    void removeListener(int id) { listeners.remove(id); }

private:
    struct Pending {
        enum class Kind { Initialise, Buy, Restore } kind;
        double secondsLeft = 0;
        std::string productName;
        std::function<void()> onInitialised;
    };

    void answer(Pending& request);
    void answerBuy(const std::string& name);
    void answerRestore();
    void emit(StoreEvent event);

    engine::PreferenceStore& prefs;
    Config config;
    bool isInitialised = false;
    std::vector<Pending> pending;
    std::vector<StoreAlert> shownAlerts;
    SDL_Window* alertWindow = nullptr;
    Listeners<const StoreEvent&> listeners;
};

}  // namespace platform
