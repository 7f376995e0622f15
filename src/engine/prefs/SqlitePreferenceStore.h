#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Clock;

// Player values in an SQLite file, one row per key (key, kind, value). The file
// runs in WAL mode with full syncing, so a write that has returned survives the
// process being killed the next moment. Main thread only.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens or creates the store at path. A file that cannot be used (not a
    // database, damaged, someone else's tables) is moved aside next to it as
    // path + ".corrupt-YYYYMMDD-HHMMSS" with its -wal and -shm, and a fresh store
    // starts at path; when even that fails the values live in memory for this
    // run. Either way one error line says what happened, and a store comes back.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& path);
    // The same, naming the moved file after the given clock's local time.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& path,
                                                 const Clock& clock);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::int64_t getInt(std::string_view key, std::int64_t defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0) const override;
    std::vector<PreferenceEntry> entries() const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    bool hasKey(std::string_view key) const override;

    // One SQLite transaction: every write lands with one sync of the journal,
    // or the transaction is rolled back and nothing changed.
    bool commit(const PreferenceWrites& writes) override;
    void deleteAll() override;

    const std::filesystem::path& path() const { return filePath; }

private:
    struct OpenFailure {
        std::string reason;
        // Another process holds the file: it is not damaged and must stay where it is.
        bool busy = false;
    };

    SqlitePreferenceStore(sqlite3* db, std::filesystem::path path);
    static std::unique_ptr<SqlitePreferenceStore> tryOpen(const std::filesystem::path& path,
                                                          OpenFailure& failure);
    bool prepareStatements();

    // Steps the lookup of key; true when it holds a value of the given kind (any
    // kind when kind is empty), leaving the row for the caller to read.
    bool seek(std::string_view key, std::string_view kind) const;
    // One write inside the open transaction; false when SQLite refused it.
    bool apply(const PreferenceWrite& write);
    bool execute(const char* sql);
    void reportFailure(const std::string& action) const;

    sqlite3* db = nullptr;
    std::filesystem::path filePath;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};

// Where the player's values live: the explicit path when one is given (the
// --prefs argument), else the setting "prefs.path", else the platform's
// per-user folder for Tricube + "prefs.sqlite".
std::filesystem::path defaultPreferencePath(std::string_view explicitPath = "");

}  // namespace engine
