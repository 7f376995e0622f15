#include "engine/prefs/MemoryPreferenceStore.h"

#include <cstdio>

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

std::vector<PreferenceEntry> MemoryPreferenceStore::entries() const {
    std::vector<PreferenceEntry> listed;
    for (const auto& [key, value] : values) {
        if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
            listed.push_back({key, "int", std::to_string(*i)});
        } else if (const float* f = std::get_if<float>(&value)) {
            char text[32];
            std::snprintf(text, sizeof text, "%.9g", *f);
            listed.push_back({key, "float", text});
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            listed.push_back({key, "string", *s});
        }
    }
    return listed;
}

}  // namespace engine
