/*
 * Collects analytics records in memory and writes them to an SQLite database in batches, one
 * transaction per batch. A record passes the limits check in send, waits in the batch, and is
 * written when the batch is full, when it has waited long enough, on flush, or at destruction. The
 * connection, the two prepared inserts and the batch are shared state, so the methods that send,
 * write and count hold the mutex while they touch them. Reading rebuilds records from the same two
 * tables, either through the store's own connection or through a separate read-only one.
 */
#include "platform/SqliteAnalyticsStore.h"

#include <sqlite3.h>

#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "platform/AnalyticsLimits.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Runs at each open, so IF NOT EXISTS keeps the records of earlier runs. AUTOINCREMENT never gives
// a sequence number twice, which keeps it usable as the link from params to records. The params
// value column has no declared type, so SQLite keeps whole numbers, decimals and texts as they
// were bound.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS records ("
    "seq INTEGER PRIMARY KEY AUTOINCREMENT, utc_ms INTEGER NOT NULL, "
    "local_time TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, value TEXT);"
    "CREATE TABLE IF NOT EXISTS params ("
    "seq INTEGER NOT NULL, position INTEGER NOT NULL, key TEXT NOT NULL, "
    "type TEXT NOT NULL, value, PRIMARY KEY (seq, position)) WITHOUT ROWID;";

// Both kind names are stored in the file. Changing them breaks the reading of existing files,
// where a kind that is not KindUserProperty is taken for an event.
constexpr const char* KindEvent = "event";
constexpr const char* KindUserProperty = "user_property";

std::string quoted(const fs::path& path) {
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the string may be gone before the statement is
// stepped.
void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// The text is fetched before its size, because sqlite3_column_text may convert the value and so
// change its byte count. An SQL NULL, such as an event's value, becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Binds a parameter's value with its own SQLite type, so it reads back as it was given.
void bindValue(sqlite3_stmt* statement, int index, const AnalyticsValue& value) {
    if (auto* whole = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(statement, index, *whole);
    else if (auto* decimal = std::get_if<double>(&value))
        sqlite3_bind_double(statement, index, *decimal);
    else
        bindText(statement, index, std::get<std::string>(value));
}

// The stored type name picks the C++ type: "int" gives a 64-bit integer, "float" a double, and any
// other name a string.
AnalyticsValue columnValue(sqlite3_stmt* statement, int column, const std::string& type) {
    if (type == "int") return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    if (type == "float") return sqlite3_column_double(statement, column);
    return columnText(statement, column);
}

// Every record of a database with local time from `since` on, in order.
bool readRecords(sqlite3* db, const std::string& since, std::vector<AnalyticsRecord>& records,
                 std::string& error) {
    // The message is copied before the finalize, which may change the connection's error.
    // Finalizing a null statement, as after a failed prepare, does nothing.
    auto fail = [&](sqlite3_stmt* statement) {
        error = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return false;
    };
    sqlite3_stmt* statement = nullptr;
    // Local times are compared as text, so `since` has to be written in the same format as the
    // stored times for the filter to follow time order.
    if (sqlite3_prepare_v2(db,
                           "SELECT seq, utc_ms, local_time, kind, name, value FROM records "
                           "WHERE local_time >= ?1 ORDER BY seq",
                           -1, &statement, nullptr) != SQLITE_OK)
        return fail(statement);
    bindText(statement, 1, since);
    // Maps a sequence number to an index in `records`, since pointers would break as the vector
    // grows. With an empty vector and sequences 7 and 9, the indexes are 0 and 1, and a parameter
    // row with seq 9 goes to records[1].
    std::unordered_map<std::int64_t, std::size_t> bySequence;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        AnalyticsRecord record;
        record.sequence = sqlite3_column_int64(statement, 0);
        record.utcMilliseconds = sqlite3_column_int64(statement, 1);
        record.localTime = columnText(statement, 2);
        record.kind = columnText(statement, 3) == KindUserProperty
                          ? AnalyticsRecord::Kind::UserProperty
                          : AnalyticsRecord::Kind::Event;
        record.name = columnText(statement, 4);
        record.value = columnText(statement, 5);
        bySequence[record.sequence] = records.size();
        records.push_back(std::move(record));
    }
    // The loop also ends on an error, so only SQLITE_DONE means that every row was read. Rows read
    // before an error stay in `records`.
    if (rc != SQLITE_DONE) return fail(statement);
    sqlite3_finalize(statement);

    statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT p.seq, p.key, p.type, p.value FROM params p "
                           "JOIN records r ON r.seq = p.seq WHERE r.local_time >= ?1 "
                           "ORDER BY p.seq, p.position",
                           -1, &statement, nullptr) != SQLITE_OK)
        return fail(statement);
    bindText(statement, 1, since);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto found = bySequence.find(sqlite3_column_int64(statement, 0));
        // The two queries are separate reads, so another connection may add records between them;
        // parameters of a record the first query did not see are skipped.
        if (found == bySequence.end()) continue;
        std::string type = columnText(statement, 2);
        records[found->second].params.emplace_back(columnText(statement, 1),
                                                   columnValue(statement, 3, type));
    }
    if (rc != SQLITE_DONE) return fail(statement);
    sqlite3_finalize(statement);
    return true;
}

}  // namespace

SqliteAnalyticsStore::Config SqliteAnalyticsStore::Config::fromSettings() {
    // The built-in defaults are the Config's own; a setting present replaces one.
    Config config;
    double size =
        engine::Settings::getNumber("analytics.batchSize", static_cast<double>(config.batchSize));
    // A size below 1 becomes 1, and fractions are cut: 0 gives 1, 20.7 gives 20. The check comes
    // before the cast because a negative double has no valid std::size_t value.
    config.batchSize = size < 1 ? 1 : static_cast<std::size_t>(size);
    config.batchSeconds =
        engine::Settings::getNumber("analytics.batchSeconds", config.batchSeconds);
    config.debug = engine::Settings::getBool("analytics.debug", config.debug);
    config.readyDelaySeconds =
        engine::Settings::getNumber("analytics.readyDelaySeconds", config.readyDelaySeconds);
    return config;
}

// An empty path means a store in memory from the start. A file that cannot be opened or prepared
// is replaced by a store in memory, and filePath is then emptied to match.
SqliteAnalyticsStore::SqliteAnalyticsStore(fs::path path, Config config,
                                           engine::MainThreadDispatcher* dispatcher)
    : config(config),
      filePath(std::move(path)),
      readiness(config.readyDelaySeconds, config.dependencyStatus, dispatcher) {
    std::string error;
    if (filePath.empty()) {
        if (!openDatabase(":memory:", error))
            engine::Log::error("analytics store in memory cannot be opened: " + error);
        return;
    }
    if (openDatabase(filePath, error)) return;
    engine::Log::error("analytics file " + quoted(filePath) + " cannot be used (" + error +
                       "); analytics are kept in memory for this run");
    // A failed open can leave a connection and a prepared statement behind. They are released
    // here, before the next open overwrites the pointers.
    closeDatabase();
    filePath.clear();
    if (!openDatabase(":memory:", error))
        engine::Log::error("analytics store in memory cannot be opened: " + error);
}

SqliteAnalyticsStore::~SqliteAnalyticsStore() {
    // flush takes and releases the mutex itself, so the lock for closing is taken only afterwards.
    flush();
    std::lock_guard lock(mutex);
    closeDatabase();
}

bool SqliteAnalyticsStore::openDatabase(const fs::path& path, std::string& error) {
    if (path != ":memory:" && path.has_parent_path()) {
        // A failure to create the folder is not reported here, because the open below then fails
        // and gives the error.
        std::error_code ignored;
        fs::create_directories(path.parent_path(), ignored);
    }
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and the message is read from it.
        // Without a handle only the result code is left to explain the failure. The caller closes
        // the handle.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // Analytics may lose the last moments before a crash, not the file: WAL
    // with normal syncing.
    auto exec = [this](const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // The order matters: the inserts can only be prepared once the schema has created their
    // tables. The first failing step stops the chain, so sqlite3_errmsg still describes that step.
    // A database in memory ignores the WAL request without an error.
    if (!exec("PRAGMA journal_mode = WAL") || !exec("PRAGMA synchronous = NORMAL") ||
        !exec(Schema) ||
        sqlite3_prepare_v3(db,
                           "INSERT INTO records (utc_ms, local_time, kind, name, value) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, SQLITE_PREPARE_PERSISTENT, &insertRecord, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db,
                           "INSERT INTO params (seq, position, key, type, value) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, SQLITE_PREPARE_PERSISTENT, &insertParam, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// Statements are finalized first, because sqlite3_close refuses to close a connection that still
// has some. Null pointers are accepted throughout, so this also works after an open that failed
// halfway, and resetting the pointers allows another open.
void SqliteAnalyticsStore::closeDatabase() {
    sqlite3_finalize(insertRecord);
    sqlite3_finalize(insertParam);
    sqlite3_close(db);
    insertRecord = insertParam = nullptr;
    db = nullptr;
}

void SqliteAnalyticsStore::checkDependencies(std::function<void(int status)> onAnswer) {
    readiness.check(std::move(onAnswer));
}

void SqliteAnalyticsStore::send(AnalyticsRecord record) {
    std::vector<std::string> problems;
    // The check runs before the lock is taken, and its problems are logged even when the record
    // can still be sent.
    bool sendable = AnalyticsLimits::apply(record, problems);
    for (const std::string& problem : problems)
        engine::Log::warning(problem);
    if (!sendable) return;

    std::lock_guard lock(mutex);
    batch.push_back(std::move(record));
    // With a batchSize of 3, the third record triggers the write; in debug mode each record is
    // written at once.
    if (config.debug || batch.size() >= config.batchSize) writeBatch();
}

void SqliteAnalyticsStore::writeDueBatch(double nowSeconds) {
    std::lock_guard lock(mutex);
    if (batch.empty()) return;
    // The wait counts from the first call that finds records in the batch, not from their sending.
    // With batchSeconds at 5 and a first call at 12.0, the batch is written by the first call at
    // 17.0 or later.
    if (!batchSeenAt) batchSeenAt = nowSeconds;
    if (nowSeconds - *batchSeenAt >= config.batchSeconds) writeBatch();
}

void SqliteAnalyticsStore::flush() {
    std::lock_guard lock(mutex);
    writeBatch();
}

// The caller must hold the mutex. The batch is written whole or not at all, and its waiting time
// starts afresh afterwards.
void SqliteAnalyticsStore::writeBatch() {
    if (batch.empty() || !db) return;
    std::string error;
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not in the middle of the batch.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (AnalyticsRecord& record : batch) {
        if (!ok) break;
        bool isEvent = record.kind == AnalyticsRecord::Kind::Event;
        sqlite3_bind_int64(insertRecord, 1, record.utcMilliseconds);
        bindText(insertRecord, 2, record.localTime);
        sqlite3_bind_text(insertRecord, 3, isEvent ? KindEvent : KindUserProperty, -1,
                          SQLITE_STATIC);
        bindText(insertRecord, 4, record.name);
        // Bindings survive sqlite3_reset, so without the explicit null an event would store the
        // value of a user property written before it.
        if (isEvent)
            sqlite3_bind_null(insertRecord, 5);
        else
            bindText(insertRecord, 5, record.value);
        ok = sqlite3_step(insertRecord) == SQLITE_DONE;
        sqlite3_reset(insertRecord);
        // The row's new number is needed by the parameter rows below. It is read before they are
        // inserted.
        record.sequence = sqlite3_last_insert_rowid(db);
        for (std::size_t i = 0; ok && i < record.params.size(); ++i) {
            const auto& [key, value] = record.params[i];
            sqlite3_bind_int64(insertParam, 1, record.sequence);
            sqlite3_bind_int64(insertParam, 2, static_cast<std::int64_t>(i));
            bindText(insertParam, 3, key);
            sqlite3_bind_text(insertParam, 4, AnalyticsRecord::typeName(value), -1, SQLITE_STATIC);
            bindValue(insertParam, 5, value);
            ok = sqlite3_step(insertParam) == SQLITE_DONE;
            sqlite3_reset(insertParam);
        }
    }
    if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        // Counted only after the commit, and by record; parameter rows do not count.
        writtenCount += static_cast<std::int64_t>(batch.size());
        if (config.debug)
            for (const AnalyticsRecord& record : batch)
                engine::Log::debug("analytics debug: " + record.toJsonLine());
    } else {
        // A batch that cannot be written is dropped, and said so, rather than
        // growing without end.
        engine::Log::error("analytics batch of " + std::to_string(batch.size()) +
                           " records could not be written: " + sqlite3_errmsg(db));
        // Comes after the error was logged, since the rollback would replace the connection's
        // message.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    batch.clear();
    batchSeenAt.reset();
}

std::size_t SqliteAnalyticsStore::batched() const {
    std::lock_guard lock(mutex);
    return batch.size();
}

std::int64_t SqliteAnalyticsStore::written() const {
    std::lock_guard lock(mutex);
    return writtenCount;
}

// Reads only what is in the database; records still waiting in the batch are not included unless
// flush is called first.
std::vector<AnalyticsRecord> SqliteAnalyticsStore::readAll() const {
    std::lock_guard lock(mutex);
    std::vector<AnalyticsRecord> records;
    std::string error;
    if (db && !readRecords(db, "", records, error))
        engine::Log::error("analytics records cannot be read: " + error);
    return records;
}

// Replaces the last extension: "saves/prefs.json" gives "saves/prefs.analytics.sqlite".
fs::path SqliteAnalyticsStore::pathBeside(const fs::path& prefsFile) {
    fs::path name = prefsFile.filename().replace_extension();
    return prefsFile.parent_path() / (name.string() + ".analytics.sqlite");
}

// Opens a connection of its own and takes no mutex. Read-only mode never creates a file, and on
// failure `error` names the path and the cause.
bool SqliteAnalyticsStore::readFile(const fs::path& path, const std::string& since,
                                    std::vector<AnalyticsRecord>& records, std::string& error) {
    std::error_code ignored;
    if (!fs::is_regular_file(path, ignored)) {
        error = "no analytics store at " + quoted(path);
        return false;
    }
    sqlite3* reader = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(reader, 2000);
        ok = readRecords(reader, since, records, error);
    } else {
        error = reader ? sqlite3_errmsg(reader) : sqlite3_errstr(rc);
    }
    // Also needed after a failed open, which may still have given a handle. The error text was
    // copied before this.
    sqlite3_close(reader);
    if (!ok) error = "analytics store " + quoted(path) + " cannot be read: " + error;
    return ok;
}

}  // namespace platform
