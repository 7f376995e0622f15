#include "engine/prefs/TransactionStore.h"

#include "engine/core/Log.h"

namespace engine {

bool TransactionStore::atomically(const std::function<void()>& action) {
    if (held) {
        if (action) action();
        return true;
    }
    held.emplace();
    pending.clear();
    if (action) action();
    PreferenceWrites writes = std::move(*held);
    std::vector<std::function<void()>> work = std::move(pending);
    held.reset();
    pending.clear();
    if (!values.commit(writes)) return false;
    for (auto& job : work)
        if (job) job();
    return true;
}

void TransactionStore::afterCommit(std::function<void()> work) {
    if (held)
        pending.push_back(std::move(work));
    else if (work)
        work();
}

const PreferenceValue* TransactionStore::heldFor(std::string_view key) const {
    if (!held) return nullptr;
    for (auto it = held->rbegin(); it != held->rend(); ++it)
        if (it->key == key) return &it->value;
    return nullptr;
}

std::int64_t TransactionStore::getInt(std::string_view key, std::int64_t defaultValue) const {
    if (const PreferenceValue* value = heldFor(key)) {
        const std::int64_t* number = std::get_if<std::int64_t>(value);
        return number ? *number : defaultValue;
    }
    return values.getInt(key, defaultValue);
}

float TransactionStore::getFloat(std::string_view key, float defaultValue) const {
    if (const PreferenceValue* value = heldFor(key)) {
        const float* number = std::get_if<float>(value);
        return number ? *number : defaultValue;
    }
    return values.getFloat(key, defaultValue);
}

std::string TransactionStore::getString(std::string_view key, std::string_view defaultValue) const {
    if (const PreferenceValue* value = heldFor(key)) {
        const std::string* text = std::get_if<std::string>(value);
        return text ? *text : std::string(defaultValue);
    }
    return values.getString(key, defaultValue);
}

bool TransactionStore::hasKey(std::string_view key) const {
    if (const PreferenceValue* value = heldFor(key))
        return !std::holds_alternative<std::monostate>(*value);
    return values.hasKey(key);
}

bool TransactionStore::commit(const PreferenceWrites& writes) {
    if (!held) return values.commit(writes);
    held->insert(held->end(), writes.begin(), writes.end());
    return true;
}

void TransactionStore::deleteAll() {
    // Wiping every value is no part of an action.
    if (held) Log::error("preferences: an action cannot delete every player value");
    values.deleteAll();
}

}  // namespace engine
