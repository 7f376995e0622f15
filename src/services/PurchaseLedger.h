#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace game {

// The player's values as the game reads and writes them, with a ledger that
// makes each purchase's grant happen exactly once. Outside a grant every call
// goes straight to the store beneath. During a grant the writes are held
// back; then the whole set is written down under the transaction's id, applied
// (each write sets a final value, so applying twice changes nothing) and the
// transaction marked granted. A grant cut short by a kill is finished from
// the ledger when the game starts again; a granted transaction is never
// granted again.
class PurchaseLedger : public engine::PreferenceStore {
public:
    // The one key of the ledger: {transaction id: {"product", "state", "writes"}}.
    static constexpr const char* LedgerKey = "iap_ledger";

    // Finishes at once a grant the last run began and did not end.
    explicit PurchaseLedger(engine::PreferenceStore& values);

    // Runs credit with its writes held back, then records, applies and marks
    // them. False (and credit not run) when the transaction was granted before.
    bool grant(const std::string& transactionId, const std::string& productName,
               const std::function<void()>& credit);
    bool isGranted(const std::string& transactionId) const;
    // Transactions granted and still in the ledger (the store has not closed them).
    std::vector<std::string> grantedTransactions() const;
    // The store closed the transaction: its entry goes.
    void forget(const std::string& transactionId);
    bool granting() const { return held.has_value(); }

    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void save() override { values.save(); }

private:
    // A held write: a value of one kind, or a deletion (monostate).
    using Held = std::variant<std::monostate, int, float, std::string>;
    using Writes = std::vector<std::pair<std::string, Held>>;

    const Held* heldFor(std::string_view key) const;
    void hold(std::string_view key, Held value);
    void apply(const Writes& writes);
    void resumeUnfinished();

    engine::PreferenceStore& values;
    // The writes of the grant running now, in order, one per key (the last wins).
    std::optional<Writes> held;
};

}  // namespace game
