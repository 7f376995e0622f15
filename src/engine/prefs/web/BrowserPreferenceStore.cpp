#include "engine/prefs/web/BrowserPreferenceStore.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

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

const char* HexDigits = "0123456789ABCDEF";

// Local storage holds text: bytes outside printable ASCII (a zero byte,
// UTF-8, control characters) and '%' are written as %XX, so every key and
// value comes back byte for byte.
std::string escaped(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || byte == '%') {
            text += '%';
            text += HexDigits[byte >> 4];
            text += HexDigits[byte & 0x0f];
        } else {
            text += c;
        }
    }
    return text;
}

int hexValue(char c) {
    const char* found = std::strchr(HexDigits, c);
    return c && found ? static_cast<int>(found - HexDigits) : -1;
}

// Nothing when the text is not what escaped() writes.
std::optional<std::string> unescaped(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

}  // namespace

namespace engine {

BrowserPreferenceStore::BrowserPreferenceStore(std::string prefix) : prefix(std::move(prefix)) {
    char* text = tricube_storage_entries(this->prefix.c_str());
    auto entries = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!entries.is_object()) return;
    for (auto& [key, value] : entries.items()) {
        auto name = unescaped(key);
        if (name && value.is_string()) load(*name, value.get<std::string>());
    }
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
            if (auto text = unescaped(value)) cache.setString(key, *text);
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
    write(key, "s:" + escaped(value));
}

bool BrowserPreferenceStore::hasKey(std::string_view key) const {
    return cache.hasKey(key);
}

void BrowserPreferenceStore::deleteKey(std::string_view key) {
    cache.deleteKey(key);
    tricube_storage_remove((prefix + escaped(key)).c_str());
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
    if (!tricube_storage_set((prefix + escaped(key)).c_str(), stored.c_str()))
        Log::error("the browser's storage refused the value of " + std::string(key));
}

}  // namespace engine
