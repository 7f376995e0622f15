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
// Granted ids stay for good: the newest MaxKeptIds, and every id the store
// still reports, however old.
class PurchaseLedger : public engine::TransactionStore {
public:
    // The one key of the ledger: {transaction id: {"product", "state", "seq"}}.
    static constexpr const char* LedgerKey = "iap_ledger";
    static constexpr std::size_t MaxKeptIds = 1000;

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
    std::vector<std::string> grantedTransactions() const;
    // Drops the oldest ids past MaxKeptIds, keeping every id still reported.
    void prune(const std::vector<std::string>& stillReported);
    bool granting() const { return holding(); }

private:
    void resumeUnfinished();
};

}  // namespace game
