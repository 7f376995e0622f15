#include "engine/prefs/MemoryPreferenceStore.h"

#include <cstdio>

namespace engine {

int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const int* value = find<int>(key);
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

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    put(key, value);
}

void MemoryPreferenceStore::setFloat(std::string_view key, float value) {
    put(key, value);
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    return values.contains(key);
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

void MemoryPreferenceStore::deleteAll() {
    values.clear();
}

void MemoryPreferenceStore::put(std::string_view key, Value value) {
    if (auto it = values.find(key); it != values.end())
        it->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

std::vector<PreferenceEntry> MemoryPreferenceStore::entries() const {
    std::vector<PreferenceEntry> listed;
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            listed.push_back({key, "int", std::to_string(*i)});
        } else if (const float* f = std::get_if<float>(&value)) {
            char text[32];
            std::snprintf(text, sizeof text, "%.9g", *f);
            listed.push_back({key, "float", text});
        } else {
            listed.push_back({key, "string", std::get<std::string>(value)});
        }
    }
    return listed;
}

}  // namespace engine
