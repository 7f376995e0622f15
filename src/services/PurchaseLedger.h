#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/TransactionStore.h"

namespace game {

// The player's values as the game reads and writes them, with a ledger that
// makes each purchase's grant happen exactly once. A grant's writes and the
// ledger's note of its transaction id land in one commit, so a kill leaves
// either both (the id is known, the next notice of it pays nothing) or
// neither (the store still holds the purchase open and tells it again).
//
// Each granted id is a key of its own, so a grant writes a few small rows
// however long the ledger: the newest MaxKeptIds ids take the slots of a
// ring, and an id pushed out of the ring goes unless the store still reports
// it, which then stays for good.
class PurchaseLedger : public engine::TransactionStore {
public:
    // The ledger of older versions: {transaction id: {"product", "state"}}.
    // It is read once at the start (a grant it left "granting" is finished)
    // and folded into the keys below.
    static constexpr const char* LedgerKey = "iap_ledger";
    // "iap_granted/" + id: the id was granted (its number in the ring).
    static constexpr const char* GrantedPrefix = "iap_granted/";
    static constexpr const char* SlotPrefix = "iap_ledger_slot/";
    static constexpr const char* CountKey = "iap_ledger_count";
    static constexpr int MaxKeptIds = 1000;

    enum class Grant {
        Granted,
        // Granted before (or the id is empty): nothing paid, a warning logged.
        Refused,
        // The commit failed: nothing is stored, the purchase must stay open.
        NotStored,
    };

    // Finishes at once a grant an older run wrote down and did not end.
    explicit PurchaseLedger(engine::PreferenceStore& values);

    // Runs credit with its writes held back, then commits them with the id.
    Grant grant(const std::string& transactionId, const std::string& productName,
                const std::function<void()>& credit);
    bool isGranted(const std::string& transactionId) const;
    // The ids in the ring, oldest first.
    std::vector<std::string> grantedTransactions() const;
    // Whether the store still reports an id (kept however old); none: no id is.
    void setStillReported(std::function<bool(const std::string&)> reported) {
        stillReported = std::move(reported);
    }
    bool granting() const { return holding(); }

private:
    void foldOlderLedger();
    // The writes that note id in the ring.
    void note(const std::string& transactionId);

    std::function<bool(const std::string&)> stillReported;
};

}  // namespace game
