#include "engine/prefs/SqlitePreferenceStore.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <sqlite3.h>

#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/res/Settings.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view KindInt = "int";
constexpr std::string_view KindFloat = "float";
constexpr std::string_view KindString = "string";

// Files SQLite keeps beside the database; they travel with it when it is moved.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Resets a statement when the scope ends, so the next use starts clean.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// An empty view may carry no pointer, and SQLite would bind that as NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string quoted(const fs::path& path) {
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

bool existsNoFollow(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

// A free name beside the damaged file: path.corrupt-YYYYMMDD-HHMMSS, then -2, -3, ...
// when a file of that name (or one of its companions) is already there.
fs::path asideName(const fs::path& path, const Clock& clock) {
    DateTime now = clock.localNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", now.year(),
                  now.month(), now.day(), now.hour(), now.minute(), now.second());
    std::string base = path.string() + stamp;
    for (int counter = 1;; ++counter) {
        fs::path candidate =
            counter == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(counter));
        bool taken = existsNoFollow(candidate);
        for (const char* suffix : CompanionSuffixes)
            taken = taken || existsNoFollow(withSuffix(candidate, suffix));
        if (!taken) return candidate;
    }
}

// Moves the file and its companions to aside; renaming never overwrites since the
// name was checked free, and nothing is ever deleted.
bool moveAside(const fs::path& path, const fs::path& aside, std::string& error) {
    std::error_code code;
    fs::rename(path, aside, code);
    for (const char* suffix : CompanionSuffixes) {
        if (code) break;
        fs::path companion = withSuffix(path, suffix);
        if (existsNoFollow(companion)) fs::rename(companion, withSuffix(aside, suffix), code);
    }
    if (code) error = code.message();
    return !code;
}

// Runs a statement that yields at most one text row; the row's first column
// goes to result. False with the database's message on failure.
bool queryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text ? text : "";
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Names of one column of every row a statement yields.
bool queryColumn(sqlite3* db, const char* sql, int column, std::vector<std::string>& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        out.emplace_back(text ? text : "");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// Our schema is exactly one table "prefs" (key primary key, kind, value). An empty
// database is fine (the table is made next); anything else is not ours.
bool checkSchema(sqlite3* db, std::string& problem) {
    std::vector<std::string> tables;
    if (!queryColumn(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", 0,
                     tables))
        return false;
    if (tables.empty()) return true;
    if (tables != std::vector<std::string>{"prefs"}) {
        problem = "unexpected tables";
        return false;
    }
    // Names, declared types, not-null flags and the primary key, as we make them:
    // a key of another type would compare and sort differently.
    std::vector<std::string> columns, types, notNull, primaryKey;
    if (!queryColumn(db, "PRAGMA table_info(prefs)", 1, columns) ||
        !queryColumn(db, "PRAGMA table_info(prefs)", 2, types) ||
        !queryColumn(db, "PRAGMA table_info(prefs)", 3, notNull) ||
        !queryColumn(db, "PRAGMA table_info(prefs)", 5, primaryKey))
        return false;
    if (columns != std::vector<std::string>{"key", "kind", "value"} ||
        types != std::vector<std::string>{"TEXT", "TEXT", ""} ||
        notNull != std::vector<std::string>{"1", "1", "0"} ||
        primaryKey != std::vector<std::string>{"1", "0", "0"}) {
        problem = "unexpected columns in table prefs";
        return false;
    }
    return true;
}

// Checks a file that is already there on a read-only connection, which can
// neither replay nor drop its -wal: a file that is not ours must be moved aside
// exactly as it was found. Gives SQLITE_OK, or an error code and the reason.
int checkExisting(const fs::path& path, std::string& reason) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string integrity;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        if (!queryText(db, "PRAGMA integrity_check(1)", integrity)) {
            rc = sqlite3_errcode(db);
            reason = sqlite3_errmsg(db);
        } else if (integrity != "ok") {
            // The first problem is on the last line, after the name of the database.
            rc = SQLITE_CORRUPT;
            reason = "integrity check failed: " + integrity.substr(integrity.rfind('\n') + 1);
        } else if (!checkSchema(db, reason)) {
            rc = reason.empty() ? sqlite3_errcode(db) : SQLITE_CORRUPT;
            if (reason.empty()) reason = sqlite3_errmsg(db);
        }
    } else {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_close(db);
    return rc;
}

std::unique_ptr<PreferenceStore> memoryFallback(std::string line) {
    Log::error(line + "; player values are kept in memory for this run");
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::open(const fs::path& path) {
    static const SystemClock systemClock;
    return open(path, systemClock);
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::open(const fs::path& path,
                                                             const Clock& clock) {
    OpenFailure failure;
    if (auto store = tryOpen(path, failure)) return store;

    // Only a plain file is ours to move; a folder in the way or a locked file is left alone.
    std::error_code code;
    std::string what = "preferences file " + quoted(path);
    if (failure.busy || !fs::is_regular_file(fs::symlink_status(path, code)))
        return memoryFallback(what + " cannot be opened (" + failure.reason + ")");

    fs::path aside = asideName(path, clock);
    std::string moveError;
    if (!moveAside(path, aside, moveError))
        return memoryFallback(what + " is unusable (" + failure.reason +
                              ") and could not be moved aside (" + moveError + ")");

    OpenFailure freshFailure;
    auto fresh = tryOpen(path, freshFailure);
    if (!fresh)
        return memoryFallback(what + " is unusable (" + failure.reason + "); moved it to " +
                              quoted(aside) + " but a fresh one cannot be opened (" +
                              freshFailure.reason + ")");
    Log::error(what + " is unusable (" + failure.reason + "); moved it to " + quoted(aside) +
               " and started a fresh one");
    return fresh;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::tryOpen(const fs::path& path,
                                                                      OpenFailure& failure) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(path, ignored))) {
        // A pipe, a folder or a device is never opened: reading one can block
        // for ever or never end.
        if (!fs::is_regular_file(fs::status(path, ignored))) {
            failure.reason = "it is not a regular file";
            return nullptr;
        }
        int rc = checkExisting(path, failure.reason);
        if (rc != SQLITE_OK) {
            failure.busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
            return nullptr;
        }
    } else if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ignored);
    }

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&]() -> std::unique_ptr<SqlitePreferenceStore> {
        int code = db ? sqlite3_errcode(db) : rc;
        failure.busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        failure.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail();
    sqlite3_busy_timeout(db, 2000);

    std::string journalMode;
    if (!queryText(db, "PRAGMA journal_mode = WAL", journalMode)) return fail();
    if (journalMode != "wal")
        Log::warning("preferences file " + quoted(path) + " runs in journal mode " + journalMode);
    if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS prefs ("
                     "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    // A file SQLite opens only for reading (a newer write version in its
    // header, no write permission) would refuse every value the game keeps;
    // the header has been read by now.
    if (sqlite3_db_readonly(db, "main") == 1) {
        failure.reason = "it opens read-only";
        sqlite3_close(db);
        return nullptr;
    }

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
    if (!store->prepareStatements()) {
        failure.reason = sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, fs::path path)
    : db(db), filePath(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    for (sqlite3_stmt* statement :
         {selectStatement, upsertStatement, deleteStatement, deleteAllStatement})
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

bool SqlitePreferenceStore::prepareStatements() {
    auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
               SQLITE_OK;
    };
    return prepare("SELECT kind, value FROM prefs WHERE key = ?1", selectStatement) &&
           prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                   upsertStatement) &&
           prepare("DELETE FROM prefs WHERE key = ?1", deleteStatement) &&
           prepare("DELETE FROM prefs", deleteAllStatement);
}

bool SqlitePreferenceStore::seek(std::string_view key, std::string_view kind) const {
    bindText(selectStatement, 1, key);
    int rc = sqlite3_step(selectStatement);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        reportFailure("read preference \"" + std::string(key) + "\"");
        return false;
    }
    if (kind.empty()) return true;
    auto stored = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0));
    return stored && kind == stored;
}

std::int64_t SqlitePreferenceStore::getInt(std::string_view key, std::int64_t defaultValue) const {
    ResetOnExit reset{selectStatement};
    // All 64 bits: a count stored past 2^31 is read as it is, and the caller
    // brings it within its limits.
    return seek(key, KindInt) ? sqlite3_column_int64(selectStatement, 1) : defaultValue;
}

float SqlitePreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    ResetOnExit reset{selectStatement};
    return seek(key, KindFloat) ? static_cast<float>(sqlite3_column_double(selectStatement, 1))
                                : defaultValue;
}

std::string SqlitePreferenceStore::getString(std::string_view key,
                                             std::string_view defaultValue) const {
    ResetOnExit reset{selectStatement};
    if (!seek(key, KindString)) return std::string(defaultValue);
    // Read the bytes with their length: a value may hold a zero byte.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 1));
    int size = sqlite3_column_bytes(selectStatement, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::vector<PreferenceEntry> SqlitePreferenceStore::entries() const {
    std::vector<PreferenceEntry> listed;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &statement,
                           nullptr) != SQLITE_OK) {
        reportFailure("list the preferences");
        return listed;
    }
    auto column = [statement](int i) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        int size = sqlite3_column_bytes(statement, i);
        return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        PreferenceEntry entry{column(0), column(1), column(2)};
        if (entry.kind == KindFloat) {
            char text[32];
            std::snprintf(text, sizeof text, "%.9g",
                          static_cast<float>(sqlite3_column_double(statement, 2)));
            entry.value = text;
        }
        listed.push_back(std::move(entry));
    }
    sqlite3_finalize(statement);
    return listed;
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
    ResetOnExit reset{selectStatement};
    return seek(key, {});
}

bool SqlitePreferenceStore::execute(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePreferenceStore::apply(const PreferenceWrite& write) {
    if (std::holds_alternative<std::monostate>(write.value)) {
        ResetOnExit reset{deleteStatement};
        bindText(deleteStatement, 1, write.key);
        return sqlite3_step(deleteStatement) == SQLITE_DONE;
    }
    ResetOnExit reset{upsertStatement};
    bindText(upsertStatement, 1, write.key);
    if (auto* number = std::get_if<std::int64_t>(&write.value)) {
        bindText(upsertStatement, 2, KindInt);
        sqlite3_bind_int64(upsertStatement, 3, *number);
    } else if (auto* real = std::get_if<float>(&write.value)) {
        bindText(upsertStatement, 2, KindFloat);
        sqlite3_bind_double(upsertStatement, 3, *real);
    } else {
        bindText(upsertStatement, 2, KindString);
        bindText(upsertStatement, 3, std::get<std::string>(write.value));
    }
    return sqlite3_step(upsertStatement) == SQLITE_DONE;
}

bool SqlitePreferenceStore::commit(const PreferenceWrites& writes) {
    if (writes.empty()) return true;
    auto describe = [&writes] {
        std::string text = "preference \"" + writes.front().key + "\"";
        if (writes.size() > 1)
            text += " and " + std::to_string(writes.size() - 1) + " more in one transaction";
        return text;
    };
    // IMMEDIATE takes the write lock at once: a file held by someone else is
    // refused here, before anything is half done.
    if (!execute("BEGIN IMMEDIATE")) {
        reportFailure("write " + describe());
        return false;
    }
    for (const PreferenceWrite& write : writes) {
        if (apply(write)) continue;
        reportFailure("write " + describe());
        execute("ROLLBACK");
        return false;
    }
    if (!execute("COMMIT")) {
        reportFailure("write " + describe());
        // A COMMIT that failed may leave the transaction open; close it.
        if (!sqlite3_get_autocommit(db)) execute("ROLLBACK");
        return false;
    }
    return true;
}

void SqlitePreferenceStore::deleteAll() {
    ResetOnExit reset{deleteAllStatement};
    if (sqlite3_step(deleteAllStatement) != SQLITE_DONE) reportFailure("delete every preference");
}

void SqlitePreferenceStore::reportFailure(const std::string& action) const {
    Log::error("could not " + action + " in " + quoted(filePath) + ": " + sqlite3_errmsg(db));
}

fs::path defaultPreferencePath(std::string_view explicitPath) {
    if (!explicitPath.empty()) return fs::path(explicitPath);
    std::string fromSettings = Settings::getString("prefs.path");
    if (!fromSettings.empty()) return fs::path(fromSettings);
    char* folder = SDL_GetPrefPath("Tricube", "Tricube");
    if (!folder) {
        Log::warning("no per-user folder for preferences; using prefs.sqlite here");
        return "prefs.sqlite";
    }
    fs::path path = fs::path(folder) / "prefs.sqlite";
    SDL_free(folder);
    return path;
}

}  // namespace engine
