/*
 * Keeps preferences in a map from key to a value that is an int, a float or a string. A setter
 * replaces the value together with its type, and a getter gives the stored value if the type
 * matches and the caller's default otherwise. Nothing reaches the disk, so save has no work to do.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/PreferenceStore.h"

namespace game::testing {

// A preference store held in memory, for tests of the player values.
class FakePreferenceStore : public engine::PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    int getInt(std::string_view key, int defaultValue = 0) const override {
        return get<int>(key, defaultValue);
    }
    float getFloat(std::string_view key, float defaultValue = 0) const override {
        return get<float>(key, defaultValue);
    }
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override {
        return get<std::string>(key, std::string(defaultValue));
    }
    void setInt(std::string_view key, int value) override { values[std::string(key)] = value; }
    void setFloat(std::string_view key, float value) override { values[std::string(key)] = value; }
    void setString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
    }
    // True whatever the type, so a key can be present while a getter of another type still returns
    // its default.
    bool hasKey(std::string_view key) const override { return values.count(std::string(key)) > 0; }
    void deleteKey(std::string_view key) override { values.erase(std::string(key)); }
    void deleteAll() override { values.clear(); }
    void save() override {}

    std::map<std::string, Value> values;

private:
    template <typename T>
    T get(std::string_view key, T fallback) const {
        auto it = values.find(std::string(key));
        // No conversion takes place: an int read through getFloat gives the default.
        if (it == values.end() || !std::holds_alternative<T>(it->second)) return fallback;
        return std::get<T>(it->second);
    }
};

}  // namespace game::testing
