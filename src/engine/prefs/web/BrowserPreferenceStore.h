#pragma once

#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Player values in the browser's local storage, one entry per key under a
// prefix ("tricube.prefs/coins" holds "i:250"; bytes outside printable ASCII
// are written as %XX, so any text comes back). The entries are read once when
// the store opens; every write goes to local storage before it returns, so
// reloading the page or closing the tab keeps what was stored. A commit of
// several keys is first written whole as one journal entry, then applied, then
// the journal goes: a page closed half way finds the journal at the next
// open and applies it, so the keys come back all or none.
class BrowserPreferenceStore : public PreferenceStore {
public:
    explicit BrowserPreferenceStore(std::string prefix);

    // The entry under the prefix that holds a commit being applied. It is no
    // escaped key ("%j" is no escape), so no player value can take its place.
    static constexpr const char* JournalName = "%journal";

    std::int64_t getInt(std::string_view key, std::int64_t defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    bool hasKey(std::string_view key) const override;

    bool commit(const PreferenceWrites& writes) override;
    void deleteAll() override;
    std::vector<PreferenceEntry> entries() const override { return cache.entries(); }

private:
    // A stored entry ("i:", "f:" or "s:" and the value) into the cache.
    void load(const std::string& key, const std::string& stored);

    std::string prefix;
    // What local storage holds, so that reads never leave the page.
    MemoryPreferenceStore cache;
};

}  // namespace engine
