// The simulator's store command and the store's part of its state: the
// sandbox store's mode, its dialog and the purchases it holds open.
#include "app/GameScene.h"
#include "app/Simulator.h"
#include "platform/SandboxStore.h"

namespace game {

bool Simulator::storeCommand(const SimCommand& c, std::string& error) {
    platform::SandboxStore& store = scene->sandboxStore();
    if (c.args[0] == "resolve") {
        if (store.resolvePending(c.args[1] == "approve") == 0) {
            error = "line " + std::to_string(c.line) + ": no deferred purchase to resolve";
            return false;
        }
    } else {
        store.setMode(*platform::storeModeFromName(c.args[0]));
    }
    frames(1);
    return true;
}

nlohmann::json Simulator::storeState() {
    platform::SandboxStore& store = scene->sandboxStore();
    nlohmann::json s;
    nlohmann::json pending = nlohmann::json::array(), unfinished = nlohmann::json::array();
    nlohmann::json dialog = nullptr;
    for (const auto& t : store.openTransactions()) {
        nlohmann::json entry = {{"id", t.id}, {"product", t.product}};
        if (t.state == platform::StoreTransaction::State::Confirming)
            dialog = {{"id", t.id}, {"product", t.product}, {"price", store.priceText(t.product)}};
        else if (t.state == platform::StoreTransaction::State::Pending)
            pending.push_back(entry);
        else
            unfinished.push_back(entry);
    }
    s["store"] = {{"mode", platform::storeModeName(store.mode())},
                  {"dialog", dialog},
                  {"pending", pending},
                  {"unfinished", unfinished}};
    return s;
}

}  // namespace game
