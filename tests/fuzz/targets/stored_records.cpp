// The records the game keeps in the player's file as JSON text, read back after
// a damaged write: the purchase grant ledger and the sandbox store's own record
// (both read from the same bytes). Each still works afterwards: a new purchase
// is charged, granted once and never again.
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"
#include "platform/SandboxStore.h"
#include "services/PurchaseLedger.h"

namespace fuzz {

namespace {

void ledgerFrom(std::string_view record) {
    engine::MemoryPreferenceStore values;
    values.setString(game::PurchaseLedger::LedgerKey, record);
    game::PurchaseLedger ledger(values);
    ledger.grantedTransactions();
    const std::string id = "fuzz-transaction";
    bool grantedBefore = ledger.isGranted(id);
    using Grant = game::PurchaseLedger::Grant;
    bool granted =
        ledger.grant(id, "150 Coins", [&ledger] { ledger.setInt("coins", 150); }) == Grant::Granted;
    require(granted != grantedBefore, "a purchase is granted unless it was before");
    require(ledger.grant(id, "150 Coins", nullptr) == Grant::Refused,
            "a purchase is never granted twice");
}

void storeFrom(std::string_view record) {
    engine::MemoryPreferenceStore file;
    file.setString(platform::SandboxStore::RecordKey, record);
    platform::SandboxStore::Config config;
    config.products = {{"150 Coins", "$1.99", true}, {"Remove Ads", "$2.99", false}};
    config.mode = platform::StoreMode::Approve;
    config.purchaseDelaySeconds = 0;
    platform::SandboxStore store(file, config);
    store.initialise();
    store.update(1);
    store.openTransactions();
    store.history();
    store.isOwned("Remove Ads");
    std::string id = store.buy("150 Coins");
    store.update(1);
    store.finish(id);
}

}  // namespace

int storedRecords(const std::uint8_t* data, std::size_t size) {
    quietLog();
    ledgerFrom(text(data, size));
    storeFrom(text(data, size));
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::storedRecords)
