#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Listeners.h"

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

// How the sandbox answers a purchase.
//   Dialog    - it shows its own confirm dialog and waits for the player's answer.
//   Approve   - it charges and tells the game after the purchase delay.
//   Decline   - the payment is declined.
//   Cancel    - the player cancelled in the store's sheet.
//   Pending   - the purchase waits for someone else's approval (resolvePending).
//   Interrupt - it charges, but the game is gone before it hears: the answer
//               is told at the next start.
enum class StoreMode { Dialog, Approve, Decline, Cancel, Pending, Interrupt };

enum class StoreEventType {
    Initialised,
    PurchaseCompleted,
    PurchaseFailed,
    PurchaseDeferred,
    RestoreCompleted,
    RestoreFailed
};

// A store notification. Purchase events carry the product (only its name when
// the catalogue does not know it) and the transaction's id; `restored` marks an
// owned product announced again by a restore (no transaction); `reason`
// explains a failure.
struct StoreEvent {
    StoreEventType type;
    StoreProduct product;
    std::string transactionId;
    bool restored = false;
    std::string reason;
};

// A purchase the store has not closed yet.
//   Confirming - its dialog waits for the player (kept for this run only).
//   Pending    - deferred until someone approves or declines it.
//   Approved   - charged; open until the game says it granted it (finish).
struct StoreTransaction {
    enum class State { Confirming, Pending, Approved };
    std::string id;
    std::string product;
    State state = State::Confirming;
};

const char* storeModeName(StoreMode mode);
std::optional<StoreMode> storeModeFromName(std::string_view name);
const char* storeEventTypeName(StoreEventType type);
const char* transactionStateName(StoreTransaction::State state);

// The store purchase package in its test mode: a catalogue from the settings,
// purchases that answer after a short delay of game time as the mode says,
// and a record of its own, apart from the player's values, of what was
// charged and not yet finished, of deferred purchases and of owned
// non-consumables. The record survives restarts: a charged purchase that the
// game never finished is told again at the next start.
class SandboxStore {
public:
    struct Config {
        std::vector<StoreProduct> products;
        double purchaseDelaySeconds = 1;
        StoreMode mode = StoreMode::Dialog;

        // Each field from its setting, else the default above: "store.products"
        // ([{"name", "price", "consumable"}]), "store.purchaseDelaySeconds",
        // "store.mode" (dialog | approve | decline | cancel | pending | interrupt).
        static Config fromSettings();
    };
    using Listener = std::function<void(const StoreEvent&)>;

    // The one key of the record: {"next", "owned", "open", "history"}.
    static constexpr const char* RecordKey = "sandbox_store";
    // A record past this is not one the store wrote.
    static constexpr std::size_t MaxRecordBytes = 4 * 1024 * 1024;
    // How many charged purchases the history keeps.
    static constexpr int HistoryLength = 100;
    // Transaction numbers stay at or below this (64 bits, signed); a purchase
    // asked for once the counter is there is declined, never given an old number.
    static constexpr unsigned long long MaxTransactionNumber =
        static_cast<unsigned long long>(std::numeric_limits<long long>::max());

    // `record` must outlive the store.
    explicit SandboxStore(engine::PreferenceStore& record)
        : SandboxStore(record, Config::fromSettings()) {}
    SandboxStore(engine::PreferenceStore& record, Config config);

    // Starts the store; at the next update it tells Initialised, runs
    // `onInitialised`, then tells every charged purchase not finished yet.
    void initialise(std::function<void()> onInitialised = nullptr);
    bool initialised() const { return isInitialised; }

    // Starts a purchase and gives its transaction id; the answer follows.
    std::string buy(std::string_view name);
    // Owned non-consumables are told again, then the restore ends.
    void restore();
    // The game granted what the transaction bought: the store closes it.
    void finish(std::string_view transactionId);

    // The purchase whose dialog shows now, if any.
    std::optional<StoreTransaction> awaitingConfirmation() const;
    // The player's answer in that dialog: Approve, Decline or Cancel.
    void confirm(StoreMode answer);
    // Approves or declines every deferred purchase; how many there were.
    int resolvePending(bool approve);

    // Purchases not closed yet, oldest first: in the dialog, deferred, charged.
    std::vector<StoreTransaction> openTransactions() const;
    // The purchases charged so far (at most HistoryLength), oldest first.
    std::vector<StoreTransaction> history() const;

    bool isOwned(std::string_view name) const;
    const StoreProduct* product(std::string_view name) const;
    // The price text, or empty for a product the catalogue does not know.
    std::string priceText(std::string_view name) const;
    const std::vector<StoreProduct>& products() const { return config.products; }

    void setMode(StoreMode mode) { config.mode = mode; }
    StoreMode mode() const { return config.mode; }
    // Requests not answered yet (the dialog included; deferred ones are not).
    bool busy() const { return !requests.empty(); }

    void update(double dt);

    int addListener(Listener listener) { return listeners.add(std::move(listener)); }
    void removeListener(int id) { listeners.remove(id); }

private:
    // A request in flight: it waits for the dialog (no answer yet), then for
    // the delay, then is answered.
    struct Request {
        enum class Kind { Initialise, Buy, Restore } kind;
        std::string transactionId;
        std::string productName;
        std::optional<StoreMode> answer;
        double secondsLeft = 0;
        std::function<void()> onInitialised;
    };
    struct Record;

    void answer(Request& request);
    void answerBuy(const Request& request);
    void answerRestore(StoreMode answer);
    void approve(Record& record, const std::string& transactionId, const std::string& name);
    void emit(StoreEvent event);
    StoreProduct reported(const std::string& name) const;

    Record load() const;
    Record parse() const;
    // Throws the JSON library's exception on a field of the wrong kind.
    // False when the record is not one the store wrote.
    static bool read(const nlohmann::json& j, Record& r);
    void save(const Record& record);

    engine::PreferenceStore& record;
    Config config;
    // The record as last read or written.
    mutable std::shared_ptr<Record> cached;
    // While the start tells the open purchases: the ones the game finished.
    std::optional<std::set<std::string>> finishing;
    bool isInitialised = false;
    std::vector<Request> requests;
    Listeners<const StoreEvent&> listeners;
};

}  // namespace platform
