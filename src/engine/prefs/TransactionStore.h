#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Stands over the game's store and gathers the writes of one player action
// (a spend and what it buys, a chest and its reward), so that they land in
// one commit: a kill at any moment leaves all of them or none. Outside an
// action every write goes straight to the store beneath.
class TransactionStore : public PreferenceStore {
public:
    explicit TransactionStore(PreferenceStore& values) : values(values) {}

    // Runs action with its writes held back, then commits them all at once.
    // Reads inside the action see its own writes. An action begun inside
    // another joins it (and the outer one's commit decides). False when the
    // commit failed: nothing of the action is stored and the work it left
    // for after the commit is dropped.
    bool atomically(const std::function<void()>& action);
    // Runs work once the running action is stored; at once outside an action.
    void afterCommit(std::function<void()> work);
    bool holding() const { return held.has_value(); }

    std::int64_t getInt(std::string_view key, std::int64_t defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    bool hasKey(std::string_view key) const override;
    bool commit(const PreferenceWrites& writes) override;
    void deleteAll() override;
    void save() override { values.save(); }

protected:
    PreferenceStore& values;

private:
    // The newest held write of key, or nothing.
    const PreferenceValue* heldFor(std::string_view key) const;

    std::optional<PreferenceWrites> held;
    std::vector<std::function<void()>> pending;
};

}  // namespace engine
