#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsBackend.h"
#include "platform/BackendReadiness.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {
class MainThreadDispatcher;
}

namespace platform {

// The analytics back end of the desktop: events and user properties go into
// an SQLite file of their own beside the player's values (or into memory),
// with typed parameters in the order given. Records are sent in batches: a
// batch is written when it is full, when its first record has waited long
// enough, and when the store closes; in debug mode each record is written at
// once and echoed to the debug log. Records that break the back end's limits
// are brought within them and the breach is logged. Any thread may send.
class SqliteAnalyticsStore : public AnalyticsBackend {
public:
    struct Config {
        std::size_t batchSize = 20;
        double batchSeconds = 10;
        bool debug = false;
        // The dependency check's answer: its delay and its status (0 = available).
        double readyDelaySeconds = 0.25;
        int dependencyStatus = 0;

        // "analytics.batchSize", "analytics.batchSeconds", "analytics.debug" and
        // "analytics.readyDelaySeconds", else the defaults above.
        static Config fromSettings();
    };

    // An empty path keeps the records in memory. A file that cannot be used
    // gives one error line and a store in memory. The dispatcher carries the
    // readiness answer to the main thread and must outlive the store.
    SqliteAnalyticsStore(std::filesystem::path path, Config config,
                         engine::MainThreadDispatcher* dispatcher);
    ~SqliteAnalyticsStore() override;
    SqliteAnalyticsStore(const SqliteAnalyticsStore&) = delete;
    SqliteAnalyticsStore& operator=(const SqliteAnalyticsStore&) = delete;

    void checkDependencies(std::function<void(int status)> onAnswer) override;
    void send(AnalyticsRecord record) override;

    // Writes the batch once it has waited `batchSeconds`, counted on the
    // caller's clock (seconds from any start) from the first call that saw it;
    // called once a frame with the game's real time, so a simulated run
    // batches the same on any machine.
    void writeDueBatch(double nowSeconds);
    // Writes whatever is batched now.
    void flush();
    // Waits, at most `timeout`, until every dependency check asked for has
    // been answered; true when they were.
    bool waitForAnswers(std::chrono::milliseconds timeout) {
        return readiness.waitForAnswers(timeout);
    }

    // Records waiting in the batch, and records written so far by this store.
    std::size_t batched() const;
    std::int64_t written() const;
    // Every record written, in order (the batch is not included).
    std::vector<AnalyticsRecord> readAll() const;
    // The file, or empty when the records are kept in memory.
    const std::filesystem::path& path() const { return filePath; }

    // Where the records of a player's values file live: beside it, named
    // after it ("prefs.sqlite" -> "prefs.analytics.sqlite").
    static std::filesystem::path pathBeside(const std::filesystem::path& prefsFile);
    // Reads the records of a store file without changing it, from the local
    // time `since` ("YYYY-MM-DD HH:MM:SS") on, or all when it is empty.
    static bool readFile(const std::filesystem::path& path, const std::string& since,
                         std::vector<AnalyticsRecord>& records, std::string& error);

private:
    bool openDatabase(const std::filesystem::path& path, std::string& error);
    void closeDatabase();
    // Writes the batch in one transaction; the caller holds the lock.
    void writeBatch();

    Config config;
    std::filesystem::path filePath;
    BackendReadiness readiness;

    mutable std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* insertRecord = nullptr;
    sqlite3_stmt* insertParam = nullptr;
    std::vector<AnalyticsRecord> batch;
    std::optional<double> batchSeenAt;
    std::int64_t writtenCount = 0;
};

}  // namespace platform
