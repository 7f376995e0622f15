#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value as a listing shows it: its key, its kind ("int", "float"
// or "string") and its value as text (a float to the last bit).
struct PreferenceEntry {
    std::string key;
    std::string kind;
    std::string value;
    bool operator==(const PreferenceEntry&) const = default;
};

// One change to one key: a whole number, a float, a text, or the key's removal.
using PreferenceValue = std::variant<std::monostate, std::int64_t, float, std::string>;

struct PreferenceWrite {
    std::string key;
    PreferenceValue value;
};

using PreferenceWrites = std::vector<PreferenceWrite>;

// The persistent key-value store of player values: 64-bit whole numbers,
// floats and strings under text keys. A key holds one value of one kind;
// writing a key replaces whatever it held. Reading with the wrong kind gives
// the default.
//
// Every change goes through commit(): the whole list of writes is stored, or
// none of it, and it is durable when commit returns true. The single-key
// setters are commits of one write.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::int64_t getInt(std::string_view key, std::int64_t defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key,
                                  std::string_view defaultValue = "") const = 0;
    virtual bool hasKey(std::string_view key) const = 0;

    // Makes every write of the list, in order (a later write of a key wins),
    // or none of them. False when the store refused: it then holds what it
    // held before, and the reason has been logged.
    virtual bool commit(const PreferenceWrites& writes) = 0;
    virtual void deleteAll() = 0;
    // Every write is already durable when it returns; save() is kept for callers
    // that ask for it explicitly.
    virtual void save() {}
    // Every stored value, in key order (what a session's recording starts
    // from). A store that cannot list its keys lists none.
    virtual std::vector<PreferenceEntry> entries() const { return {}; }

    bool setInt(std::string_view key, std::int64_t value) {
        return commit({{std::string(key), value}});
    }
    bool setFloat(std::string_view key, float value) { return commit({{std::string(key), value}}); }
    bool setString(std::string_view key, std::string_view value) {
        return commit({{std::string(key), std::string(value)}});
    }
    bool deleteKey(std::string_view key) { return commit({{std::string(key), std::monostate{}}}); }
};

}  // namespace engine
