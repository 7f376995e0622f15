#pragma once

#include <string>
#include <string_view>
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

// The persistent key-value store of player values: integers, floats and
// strings under text keys. A key holds one value of one kind; writing a key
// replaces whatever it held. Reading with the wrong kind gives the default.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key,
                                  std::string_view defaultValue = "") const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Every write is already durable when it returns; save() is kept for callers
    // that ask for it explicitly.
    virtual void save() = 0;
    // Every stored value, in key order (what a session's recording starts
    // from). A store that cannot list its keys lists none.
    virtual std::vector<PreferenceEntry> entries() const { return {}; }
};

}  // namespace engine
