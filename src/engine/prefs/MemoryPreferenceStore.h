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
    std::int64_t getInt(std::string_view key, std::int64_t defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    bool hasKey(std::string_view key) const override;

    bool commit(const PreferenceWrites& writes) override;
    void deleteAll() override;
    std::vector<PreferenceEntry> entries() const override;

    // How many keys hold a value.
    size_t size() const { return values.size(); }
    // Tests: every commit from now on is refused, as a full disk would.
    void refuseWrites(bool refuse) { refusing = refuse; }

private:
    // The stored value when the key holds one of kind T, else nothing.
    template <typename T>
    const T* find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    std::map<std::string, PreferenceValue, std::less<>> values;
    bool refusing = false;
};

}  // namespace engine
