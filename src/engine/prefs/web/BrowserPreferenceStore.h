#pragma once

#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Player values in the browser's local storage, one entry per key under a
// prefix ("tricube.prefs/coins" holds "i:250"; bytes outside printable ASCII
// are written as %XX, so any text comes back). The entries are read once when
// the store opens; every write goes to local storage before it returns, so
// reloading the page or closing the tab keeps what was stored.
class BrowserPreferenceStore : public PreferenceStore {
public:
    explicit BrowserPreferenceStore(std::string prefix);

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
    std::vector<PreferenceEntry> entries() const override { return cache.entries(); }

private:
    void write(std::string_view key, const std::string& stored);
    // A stored entry ("i:", "f:" or "s:" and the value) into the cache.
    void load(const std::string& key, const std::string& stored);

    std::string prefix;
    // What local storage holds, so that reads never leave the page.
    MemoryPreferenceStore cache;
};

}  // namespace engine
