#include "engine/prefs/web/BrowserPreferenceStore.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"

namespace {

// Applies {"key": "stored text" or null (removed)} under the prefix. With
// several keys the whole set is first written as the journal entry, so a page
// closed half way finishes it at the next open. Local storage can refuse (a
// full quota, storage turned off): every key then gets its old text back and
// the answer is 0.
EM_JS(int, tricube_storage_commit, (const char* prefix, const char* journal, const char* changes), {
    var start = UTF8ToString(prefix);
    var journalKey = start + UTF8ToString(journal);
    var text = UTF8ToString(changes);
    var writes = JSON.parse(text);
    var keys = Object.keys(writes);
    var before = {};
    try {
        for (var i = 0; i < keys.length; i++)
            before[keys[i]] = localStorage.getItem(start + keys[i]);
        if (keys.length > 1) localStorage.setItem(journalKey, text);
        for (var i = 0; i < keys.length; i++) {
            var value = writes[keys[i]];
            if (value == null)
                localStorage.removeItem(start + keys[i]);
            else
                localStorage.setItem(start + keys[i], value);
        }
        if (keys.length > 1) localStorage.removeItem(journalKey);
        return 1;
    } catch (e) {
        try {
            for (var i = 0; i < keys.length; i++) {
                if (before[keys[i]] == null)
                    localStorage.removeItem(start + keys[i]);
                else
                    localStorage.setItem(start + keys[i], before[keys[i]]);
            }
            localStorage.removeItem(journalKey);
        } catch (e2) {
        }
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
    // A commit the last page did not finish: applied now, whole.
    if (auto journal = entries.find(JournalName); journal != entries.end()) {
        auto changes = journal->is_string()
                           ? nlohmann::json::parse(journal->get<std::string>(), nullptr, false)
                           : nlohmann::json();
        if (changes.is_object()) {
            for (auto& [key, value] : changes.items()) {
                if (value.is_null())
                    entries.erase(key);
                else if (value.is_string())
                    entries[key] = value;
            }
            std::string applied = changes.dump();
            tricube_storage_commit(this->prefix.c_str(), JournalName, applied.c_str());
            Log::info("preferences: finished a write the last page left half done");
        }
        tricube_storage_remove((this->prefix + JournalName).c_str());
        entries.erase(JournalName);
    }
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
            errno = 0;
            long long number = std::strtoll(value.c_str(), &end, 10);
            if (end && *end == '\0' && !value.empty() && errno == 0) cache.setInt(key, number);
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

std::int64_t BrowserPreferenceStore::getInt(std::string_view key, std::int64_t defaultValue) const {
    return cache.getInt(key, defaultValue);
}

float BrowserPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return cache.getFloat(key, defaultValue);
}

std::string BrowserPreferenceStore::getString(std::string_view key,
                                              std::string_view defaultValue) const {
    return cache.getString(key, defaultValue);
}

bool BrowserPreferenceStore::hasKey(std::string_view key) const {
    return cache.hasKey(key);
}

bool BrowserPreferenceStore::commit(const PreferenceWrites& writes) {
    if (writes.empty()) return true;
    // The stored text of every key, the last write of a key winning.
    nlohmann::json changes = nlohmann::json::object();
    for (const PreferenceWrite& write : writes) {
        std::string name = escaped(write.key);
        if (auto* number = std::get_if<std::int64_t>(&write.value)) {
            changes[name] = "i:" + std::to_string(*number);
        } else if (auto* real = std::get_if<float>(&write.value)) {
            // Nine significant digits bring every float back exactly.
            char text[32];
            std::snprintf(text, sizeof text, "f:%.9g", *real);
            changes[name] = text;
        } else if (auto* text = std::get_if<std::string>(&write.value)) {
            changes[name] = "s:" + escaped(*text);
        } else {
            changes[name] = nullptr;
        }
    }
    std::string text = changes.dump();
    if (!tricube_storage_commit(prefix.c_str(), JournalName, text.c_str())) {
        Log::error(
            "the browser's storage refused the value of " + writes.front().key +
            (writes.size() > 1 ? " and " + std::to_string(writes.size() - 1) + " more" : ""));
        return false;
    }
    return cache.commit(writes);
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

}  // namespace engine
