#include "engine/prefs/web/BrowserPreferenceStore.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// Local storage can refuse (a full quota, storage turned off): the value then
// lives for this page only, and the refusal is logged.
EM_JS(int, tricube_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, tricube_storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

// Every entry under the prefix as one JSON object, in memory the caller frees.
EM_JS(char*, tricube_storage_entries, (const char* prefix), {
    var start = UTF8ToString(prefix);
    var entries = {};
    try {
        for (var i = 0; i < localStorage.length; i++) {
            var key = localStorage.key(i);
            if (key.startsWith(start))
                entries[key.substring(start.length)] = localStorage.getItem(key);
        }
    } catch (e) {
    }
    var text = JSON.stringify(entries);
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

}  // namespace

namespace engine {

BrowserPreferenceStore::BrowserPreferenceStore(std::string prefix) : prefix(std::move(prefix)) {
    char* text = tricube_storage_entries(this->prefix.c_str());
    auto entries = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!entries.is_object()) return;
    for (auto& [key, value] : entries.items())
        if (value.is_string()) load(key, value.get<std::string>());
}

void BrowserPreferenceStore::load(const std::string& key, const std::string& stored) {
    if (stored.size() < 2 || stored[1] != ':') return;
    std::string value = stored.substr(2);
    char* end = nullptr;
    switch (stored[0]) {
        case 'i': {
            long number = std::strtol(value.c_str(), &end, 10);
            if (end && *end == '\0' && !value.empty()) cache.setInt(key, static_cast<int>(number));
            break;
        }
        case 'f': {
            float number = std::strtof(value.c_str(), &end);
            if (end && *end == '\0' && !value.empty()) cache.setFloat(key, number);
            break;
        }
        case 's':
            cache.setString(key, value);
            break;
        default:
            break;
    }
}

int BrowserPreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return cache.getInt(key, defaultValue);
}

float BrowserPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return cache.getFloat(key, defaultValue);
}

std::string BrowserPreferenceStore::getString(std::string_view key,
                                              std::string_view defaultValue) const {
    return cache.getString(key, defaultValue);
}

void BrowserPreferenceStore::setInt(std::string_view key, int value) {
    cache.setInt(key, value);
    write(key, "i:" + std::to_string(value));
}

void BrowserPreferenceStore::setFloat(std::string_view key, float value) {
    cache.setFloat(key, value);
    // Nine significant digits bring every float back exactly.
    char text[32];
    std::snprintf(text, sizeof text, "f:%.9g", value);
    write(key, text);
}

void BrowserPreferenceStore::setString(std::string_view key, std::string_view value) {
    cache.setString(key, value);
    write(key, "s:" + std::string(value));
}

bool BrowserPreferenceStore::hasKey(std::string_view key) const {
    return cache.hasKey(key);
}

void BrowserPreferenceStore::deleteKey(std::string_view key) {
    cache.deleteKey(key);
    tricube_storage_remove((prefix + std::string(key)).c_str());
}

void BrowserPreferenceStore::deleteAll() {
    char* text = tricube_storage_entries(prefix.c_str());
    auto entries = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (entries.is_object())
        for (auto& [key, value] : entries.items())
            tricube_storage_remove((prefix + key).c_str());
    cache.deleteAll();
}

void BrowserPreferenceStore::write(std::string_view key, const std::string& stored) {
    if (!tricube_storage_set((prefix + std::string(key)).c_str(), stored.c_str()))
        Log::error("the browser's storage refused the value of " + std::string(key));
}

}  // namespace engine
