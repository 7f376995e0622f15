#include "engine/prefs/MemoryPreferenceStore.h"

#include "engine/core/Log.h"

namespace engine {

std::int64_t MemoryPreferenceStore::getInt(std::string_view key, std::int64_t defaultValue) const {
    const std::int64_t* value = find<std::int64_t>(key);
    return value ? *value : defaultValue;
}

float MemoryPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const float* value = find<float>(key);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::getString(std::string_view key,
                                             std::string_view defaultValue) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    return values.contains(key);
}

bool MemoryPreferenceStore::commit(const PreferenceWrites& writes) {
    if (refusing) {
        Log::error("could not write " + std::to_string(writes.size()) +
                   " preference(s): the store refuses writes");
        return false;
    }
    for (const PreferenceWrite& write : writes) {
        auto it = values.find(write.key);
        if (std::holds_alternative<std::monostate>(write.value)) {
            if (it != values.end()) values.erase(it);
        } else if (it != values.end()) {
            it->second = write.value;
        } else {
            values.emplace(write.key, write.value);
        }
    }
    return true;
}

void MemoryPreferenceStore::deleteAll() {
    values.clear();
}

}  // namespace engine
