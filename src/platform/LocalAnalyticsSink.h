#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class MainThreadDispatcher;
}

namespace platform {

// A typed event parameter: text, whole number or decimal number.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
// Event parameters in the order they were given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// One thing sent to the back end: an event or a user property.
struct AnalyticsRecord {
    enum class Kind { Event, UserProperty };
    Kind kind = Kind::Event;
    std::int64_t sequence = 0;  // counts from 1 for the run
    std::string name;
    AnalyticsParams params;  // events
    std::string value;       // user properties
};

// The analytics back end on the desktop: events and user properties become
// JSON lines appended to a file (or are kept in memory only when no folder is
// given), and the last few stay in memory for the simulator. Its readiness
// answer comes from a thread of its own after a short delay, as a real back
// end's dependency check does.
class LocalAnalyticsSink {
public:
    struct Config {
        std::filesystem::path folder;  // empty: memory only
        std::string fileName = "analytics.jsonl";
        std::size_t keepLast = 100;
        double readyDelaySeconds = 0.25;
        int dependencyStatus = 0;  // what the readiness answer reports; 0 = available

        // "analytics.keepEvents" and "analytics.readyDelaySeconds", else the defaults
        // above, with the given folder.
        static Config fromSettings(std::filesystem::path folder);
    };

    // With a dispatcher the readiness answer is posted to the main thread;
    // without one it runs on the back end's thread. The dispatcher must outlive
    // the sink.
    LocalAnalyticsSink(Config config, engine::MainThreadDispatcher* dispatcher);
    ~LocalAnalyticsSink();
    LocalAnalyticsSink(const LocalAnalyticsSink&) = delete;
    LocalAnalyticsSink& operator=(const LocalAnalyticsSink&) = delete;

    // Asks whether the back end can run; `onAnswer(status)` comes later, from
    // another thread (through the dispatcher when there is one).
    void checkDependencies(std::function<void(int status)> onAnswer);
    bool ready() const { return isReady; }

    void logEvent(std::string_view name, const AnalyticsParams& params = {});
    void setUserProperty(std::string_view name, std::string_view value);

    // The most recent records, oldest first.
    std::vector<AnalyticsRecord> recent() const;
    // The file written to, or empty when memory only.
    std::filesystem::path filePath() const { return path; }

    static std::string toJsonLine(const AnalyticsRecord& record);

private:
    void record(AnalyticsRecord entry);

    Config config;
    engine::MainThreadDispatcher* dispatcher;
    std::filesystem::path path;

    mutable std::mutex recordsMutex;
    std::ofstream file;
    std::deque<AnalyticsRecord> kept;
    std::int64_t nextSequence = 1;

    // The readiness answer's threads, told to stop early on destruction.
    std::atomic<bool> isReady = false;
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::vector<std::thread> answerThreads;
};

}  // namespace platform
