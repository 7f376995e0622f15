#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Player values kept in memory for the length of a run: what tests and the
// simulator use, and what the game falls back to when no file can be opened.
class MemoryPreferenceStore : public PreferenceStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void save() override {}
    std::vector<PreferenceEntry> entries() const override;

    // How many keys hold a value.
    size_t size() const { return values.size(); }

private:
    using Value = std::variant<int, float, std::string>;

    // The stored value when the key holds one of kind T, else nothing.
    template <typename T>
    const T* find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }
    void put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values;
};

}  // namespace engine
