#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/TempFolder.h"
#include "engine/res/Settings.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SqlitePreferenceStore;
namespace fs = std::filesystem;

namespace {

bool isSqlite(const engine::PreferenceStore& store) {
    return dynamic_cast<const SqlitePreferenceStore*>(&store) != nullptr;
}

// Runs SQL on a file of our own making, outside the store.
void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqlitePreferenceStore, ReopeningKeepsValues) {
    TempFolder folder;
    fs::path path = folder / "nested/folder/prefs.sqlite";
    {
        auto store = SqlitePreferenceStore::open(path);
        ASSERT_TRUE(isSqlite(*store));
        store->setInt("curr_level", 12);
        store->setFloat("volume", 0.75f);
        store->setString("last_deduct_life", "2026-03-04 05:06:07");
        store->setInt("gone", 1);
        store->deleteKey("gone");
    }
    auto store = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(isSqlite(*store));
    EXPECT_EQ(store->getInt("curr_level"), 12);
    EXPECT_EQ(store->getFloat("volume"), 0.75f);
    EXPECT_EQ(store->getString("last_deduct_life"), "2026-03-04 05:06:07");
    EXPECT_FALSE(store->hasKey("gone"));
}

// A child writes and kills itself the moment its last write returns, without
// closing anything; the parent must find every write in the file.
TEST(SqlitePreferenceStore, WriteThatReturnedSurvivesKill) {
    TempFolder folder;
    fs::path path = folder / "prefs.sqlite";
    constexpr int Writes = 50;
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = SqlitePreferenceStore::open(path);
        if (!isSqlite(*store)) _exit(1);
        for (int i = 1; i <= Writes; ++i) {
            store->setInt("counter", i);
            store->setString("key_" + std::to_string(i), std::to_string(i));
        }
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_TRUE(fs::exists(folder / "prefs.sqlite-wal"));

    auto store = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(isSqlite(*store));
    EXPECT_EQ(store->getInt("counter"), Writes);
    EXPECT_EQ(store->getString("key_1"), "1");
    EXPECT_EQ(store->getString("key_" + std::to_string(Writes)), std::to_string(Writes));
}

// Each damaged file is moved aside untouched, one error line names both places,
// and a fresh store works at the original path.
TEST(SqlitePreferenceStore, UnusableFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* reason;  // empty: any reason
    };
    const Case cases[] = {
        {"garbage",
         [](const fs::path& p) {
             writeBytes(p, std::string(3000, '\x5a') + "not a database at all");
             writeBytes(p.string() + "-wal", "old wal");
         },
         "file is not a database"},
        {"someone else's tables",
         [](const fs::path& p) { runSql(p, "CREATE TABLE scores (name TEXT, points INT)"); },
         "unexpected tables"},
        {"wrong columns",
         [](const fs::path& p) { runSql(p, "CREATE TABLE prefs (key TEXT, value)"); },
         "unexpected columns in table prefs"},
        {"wrong column types",
         [](const fs::path& p) {
             runSql(p, "CREATE TABLE prefs (key INTEGER PRIMARY KEY, kind BLOB, value)");
         },
         "unexpected columns in table prefs"},
        // A write version SQLite does not know (header byte 18) opens read-only:
        // every write would fail.
        {"read-only header",
         [](const fs::path& p) {
             {
                 auto store = SqlitePreferenceStore::open(p);
                 store->setString("key_1", "v");
             }
             std::string bytes = readBytes(p);
             bytes[18] = 3;
             writeBytes(p, bytes);
         },
         "it opens read-only"},
        {"damaged page",
         [](const fs::path& p) {
             {
                 auto store = SqlitePreferenceStore::open(p);
                 for (int i = 0; i < 300; ++i)
                     store->setString("key_" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (std::size_t i = 4096 + 16; i < 3 * 4096; i += 7)
                 bytes[i] = '\x77';
             writeBytes(p, bytes);
         },
         ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::path path = folder / "prefs.sqlite";
        c.spoil(path);
        const std::string original = readBytes(path);
        const bool hadWal = fs::exists(path.string() + "-wal");
        const std::string originalWal = hadWal ? readBytes(path.string() + "-wal") : "";

        engine::ManualClock clock(engine::DateTime::fromFields(2026, 3, 4, 5, 6, 7));
        LogCapture log;
        auto store = SqlitePreferenceStore::open(path, clock);

        fs::path aside = folder / "prefs.sqlite.corrupt-20260304-050607";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(readBytes(aside), original);
        if (hadWal) {
            EXPECT_EQ(readBytes(aside.string() + "-wal"), originalWal);
        }
        auto errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        std::string head = "preferences file \"" + path.string() + "\" is unusable (";
        std::string tail = "); moved it to \"" + aside.string() + "\" and started a fresh one";
        if (*c.reason) {
            EXPECT_EQ(errors[0], head + c.reason + tail);
        } else {
            EXPECT_TRUE(errors[0].starts_with(head) && errors[0].ends_with(tail)) << errors[0];
            EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
        }

        ASSERT_TRUE(isSqlite(*store));
        EXPECT_FALSE(store->hasKey("key_1"));
        store->setInt("curr_level", 3);
        store.reset();
        EXPECT_EQ(SqlitePreferenceStore::open(path)->getInt("curr_level"), 3);
    }
}

TEST(SqlitePreferenceStore, MovedAsideNeverOverwritesAnEarlierOne) {
    TempFolder folder;
    fs::path path = folder / "prefs.sqlite";
    engine::ManualClock clock(engine::DateTime::fromFields(2026, 3, 4, 5, 6, 7));
    writeBytes(folder / "prefs.sqlite.corrupt-20260304-050607", "first");
    writeBytes(folder / "prefs.sqlite.corrupt-20260304-050607-2-wal", "second's wal");
    writeBytes(path, "third, also not a database");
    LogCapture log;
    auto store = SqlitePreferenceStore::open(path, clock);

    EXPECT_EQ(readBytes(folder / "prefs.sqlite.corrupt-20260304-050607"), "first");
    EXPECT_EQ(readBytes(folder / "prefs.sqlite.corrupt-20260304-050607-2-wal"), "second's wal");
    EXPECT_EQ(readBytes(folder / "prefs.sqlite.corrupt-20260304-050607-3"),
              "third, also not a database");
    EXPECT_TRUE(isSqlite(*store));
}

// A folder where the file should be, or a file where its folder should be: the
// game still gets a working store for the run and nothing is moved.
TEST(SqlitePreferenceStore, UnopenablePathFallsBackToMemory) {
    TempFolder folder;
    fs::create_directories(folder / "prefs.sqlite/inside");
    writeBytes(folder / "blocker", "a file");
    for (fs::path path : {folder / "prefs.sqlite", folder / "blocker/prefs.sqlite"}) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        auto store = SqlitePreferenceStore::open(path);
        ASSERT_NE(dynamic_cast<engine::MemoryPreferenceStore*>(store.get()), nullptr);
        store->setInt("curr_level", 2);
        EXPECT_EQ(store->getInt("curr_level"), 2);
        auto errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(
            errors[0].starts_with("preferences file \"" + path.string() + "\" cannot be opened ("))
            << errors[0];
        EXPECT_TRUE(errors[0].ends_with("); player values are kept in memory for this run"));
    }
    EXPECT_TRUE(fs::is_directory(folder / "prefs.sqlite/inside"));
    EXPECT_EQ(readBytes(folder / "blocker"), "a file");
}

TEST(SqlitePreferenceStore, PathComesFromArgumentThenSettingThenUserFolder) {
    TempFolder folder;
    const char* previous = std::getenv("XDG_DATA_HOME");
    std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);

    engine::Settings::set("prefs.path", "");
    EXPECT_EQ(engine::defaultPreferencePath(), folder / "Tricube/Tricube/prefs.sqlite");
    engine::Settings::set("prefs.path", "/from/settings.sqlite");
    EXPECT_EQ(engine::defaultPreferencePath(), "/from/settings.sqlite");
    EXPECT_EQ(engine::defaultPreferencePath("/from/argument.sqlite"), "/from/argument.sqlite");

    engine::Settings::reload();
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace

// Another program holds the file's write lock (as `BEGIN EXCLUSIVE` from any
// SQLite client does): the commit is refused as a whole, says so, and the
// store holds what it held; once the lock goes, the same commit lands.
TEST(SqlitePreferenceStore, ACommitRefusedByALockedFileChangesNothing) {
    TempFolder folder;
    fs::path path = folder / "prefs.sqlite";
    auto store = engine::SqlitePreferenceStore::open(path);
    store->setInt("coins", 500);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const engine::PreferenceWrites refill = {{"coins", std::int64_t{375}},
                                             {"lives", std::int64_t{5}}};
    {
        engine::LogCapture log;
        EXPECT_FALSE(store->commit(refill));
        ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
        EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find("database is locked"),
                  std::string::npos);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->getInt("coins"), 500);
    EXPECT_FALSE(store->hasKey("lives"));
    EXPECT_TRUE(store->commit(refill));
    EXPECT_EQ(engine::SqlitePreferenceStore::open(path)->getInt("lives"), 5);
}

// Whole numbers are read with all their 64 bits, whatever wrote them: a count
// past 2^32 or a REAL such as 5e9 under the kind "int" is read as it is (they
// once came back cut: 2^32 + 50 as 50, 5e9 as 705,032,704), for the game to
// bring within its limits.
TEST(SqlitePreferenceStore, WholeNumbersAreReadWithAll64Bits) {
    TempFolder folder;
    fs::path path = folder / "prefs.sqlite";
    engine::SqlitePreferenceStore::open(path)->setInt("touch", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('coins', 'int', 4294967346), "
                           "('real', 'int', 5e9), ('level', 'int', 8589934595)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = engine::SqlitePreferenceStore::open(path);
    EXPECT_EQ(store->getInt("coins"), 4294967346);
    EXPECT_EQ(store->getInt("real"), 5000000000);
    EXPECT_EQ(store->getInt("level"), 8589934595);
}
