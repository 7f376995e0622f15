/*
 * Checks the analytics store that keeps records in an SQLite file, or in memory when it is given
 * no path. Records pass the limits, gather in a batch and are written when the batch is full, when
 * it has waited too long, when the store closes, or at once in debug mode. The tests tell batched
 * from written by reading the file while the store is still open. Readiness answers take a
 * separate path, from another thread through the dispatcher.
 */
#include "platform/SqliteAnalyticsStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"

using platform::AnalyticsRecord;
using platform::SqliteAnalyticsStore;

namespace {

// A batch is written after three records unless the test says otherwise. The long batchSeconds
// keeps waiting time from writing a batch in the tests that count records.
SqliteAnalyticsStore::Config quick(std::size_t batchSize = 3) {
    SqliteAnalyticsStore::Config config;
    config.batchSize = batchSize;
    config.batchSeconds = 1000;
    config.readyDelaySeconds = 0;
    return config;
}

// Sets the time by hand, so that the stored lines and the filter by time can be compared exactly.
AnalyticsRecord at(AnalyticsRecord record, const std::string& localTime) {
    record.localTime = localTime;
    return record;
}

std::vector<AnalyticsRecord> readBack(const std::filesystem::path& path,
                                      const std::string& since = "") {
    std::vector<AnalyticsRecord> records;
    std::string error;
    // ASSERT macros need a function that returns nothing, so a failed read is reported here with
    // its error text and the caller still gets a list.
    EXPECT_TRUE(SqliteAnalyticsStore::readFile(path, since, records, error)) << error;
    return records;
}

}  // namespace

// Records reach the file in batches: a full batch, or whatever is batched
// when the store closes. They read back in order with their parameters'
// types and order, and a later run appends after them.
TEST(SqliteAnalyticsStore, WritesTypedParametersInOrderInBatches) {
    TempFolder folder;
    const auto path = SqliteAnalyticsStore::pathBeside(folder / "prefs.sqlite");
    EXPECT_EQ(path, folder / "prefs.analytics.sqlite");
    {
        SqliteAnalyticsStore store(path, quick(), nullptr);
        store.send(at(AnalyticsRecord::event("game_finish", {{"result", "success"},
                                                             {"time", 31.0},
                                                             {"stars", std::int64_t(12)},
                                                             {"stage", "7"}}),
                      "2026-05-01 10:00:00"));
        store.send(at(AnalyticsRecord::userProperty("max_level", "8"), "2026-05-01 10:00:01"));
        // Two of three: the records are held by the store, and the file can already be read but
        // has none in it.
        EXPECT_EQ(store.batched(), 2u);
        EXPECT_TRUE(readBack(path).empty());
        store.send(at(AnalyticsRecord::event("game_no_lives"), "2026-05-01 10:00:02"));
        EXPECT_EQ(store.batched(), 0u);
        EXPECT_EQ(store.written(), 3);
        EXPECT_EQ(readBack(path).size(), 3u);
        // A single record in a batch of three, so only closing the store at the end of the block
        // can write it.
        store.send(
            at(AnalyticsRecord::event("game_start", {{"stage", "8"}}), "2026-05-01 10:05:00"));
    }
    {
        SqliteAnalyticsStore store(path, quick(), nullptr);
        store.send(
            at(AnalyticsRecord::event("game_start", {{"stage", "8"}}), "2026-05-02 09:00:00"));
    }
    auto records = readBack(path);
    ASSERT_EQ(records.size(), 5u);
    // The number 31.0 stays a float and the text "7" stays text, so each parameter's type is
    // stored beside its value and not guessed when read.
    EXPECT_EQ(records[0].toJsonLine(),
              R"({"seq":1,"time":"2026-05-01 10:00:00","event":"game_finish","params":[)"
              R"({"key":"result","type":"text","value":"success"},)"
              R"({"key":"time","type":"float","value":31.0},)"
              R"({"key":"stars","type":"int","value":12},)"
              R"({"key":"stage","type":"text","value":"7"}]})");
    EXPECT_EQ(records[1].toJsonLine(),
              R"({"seq":2,"time":"2026-05-01 10:00:01","user_property":"max_level","value":"8"})");
    EXPECT_EQ(records[2].toJsonLine(),
              R"({"seq":3,"time":"2026-05-01 10:00:02","event":"game_no_lives","params":[]})");
    // The first run wrote numbers 1 to 4, and the second goes on from there instead of starting
    // again at 1.
    EXPECT_EQ(records[4].sequence, 5);
    // The starting time is included: the record made at exactly 10:05:00 counts, and so does the
    // one from the next day.
    EXPECT_EQ(readBack(path, "2026-05-01 10:05:00").size(), 2u);
    EXPECT_EQ(readBack(path, "2026-05-03 00:00:00").size(), 0u);
}

// In debug mode each record is written at once and echoed to the debug log;
// otherwise a batch also goes out once its first record has waited long enough.
TEST(SqliteAnalyticsStore, DebugModeWritesAtOnceAndOldBatchesAreWritten) {
    engine::LogCapture log;
    auto debug = quick(20);
    debug.debug = true;
    SqliteAnalyticsStore store({}, debug, nullptr);
    store.send(AnalyticsRecord::event("game_start", {{"stage", "1"}}));
    EXPECT_EQ(store.written(), 1);
    ASSERT_EQ(store.readAll().size(), 1u);
    // The echoed line is compared with the record as read back, so the log shows what was really
    // stored.
    EXPECT_EQ(log.texts(engine::LogLevel::Debug).back(),
              "analytics debug: " + store.readAll()[0].toJsonLine());

    auto waiting = quick(20);
    waiting.batchSeconds = 10;
    SqliteAnalyticsStore batching({}, waiting, nullptr);
    // The batch is still empty, so this call must not start the waiting time.
    batching.writeDueBatch(0);
    batching.send(AnalyticsRecord::event("game_start"));
    batching.writeDueBatch(5);  // first seen here
    batching.send(AnalyticsRecord::event("game_start"));
    // The wait began at 5 and lasts 10, so the batch is due at 15. The second record joined after
    // that and does not start the wait again.
    batching.writeDueBatch(14.9);
    EXPECT_EQ(batching.written(), 0);
    batching.writeDueBatch(15);
    EXPECT_EQ(batching.written(), 2);
}

// What breaks the back end's limits is logged, not dropped in silence.
TEST(SqliteAnalyticsStore, LogsWhatBreaksTheLimits) {
    engine::LogCapture log;
    // With a batch size of 1 each accepted record is written as it is sent.
    SqliteAnalyticsStore store({}, quick(1), nullptr);
    store.send(AnalyticsRecord::event(std::string(41, 'a')));
    store.send(AnalyticsRecord::event("ok", {{"text", std::string(120, 't')}}));
    auto records = store.readAll();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::get<std::string>(records[0].params[0].second).size(), 100u);
    // One warning for the refused event with 41 letters in its name, and one for the text cut from
    // 120 to 100 characters.
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 2u);
}

// A file that cannot be used leaves the records in memory, and says so.
TEST(SqliteAnalyticsStore, AnUnusableFileFallsBackToMemory) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "in the way");
    engine::LogCapture log;
    // A folder stands where the file should be, so SQLite cannot open it as a database.
    SqliteAnalyticsStore store(folder / "in the way", quick(1), nullptr);
    // An empty path is how the store shows that it is working in memory.
    EXPECT_TRUE(store.path().empty());
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    store.send(AnalyticsRecord::event("game_start"));
    EXPECT_EQ(store.readAll().size(), 1u);
    std::vector<AnalyticsRecord> none;
    std::string error;
    // Reading a file that does not exist fails with a reason, so a caller can tell it from a store
    // with no records.
    EXPECT_FALSE(SqliteAnalyticsStore::readFile(folder / "missing.sqlite", "", none, error));
    EXPECT_NE(error.find("no analytics store"), std::string::npos) << error;
}

// The readiness answer comes from the back end's own thread and reaches the
// game through the dispatcher, on the thread that runs the frames.
TEST(SqliteAnalyticsStore, ReadyAnswerArrivesThroughTheDispatcher) {
    engine::MainThreadDispatcher dispatcher;
    SqliteAnalyticsStore store({}, quick(), &dispatcher);
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> answers;
    bool onMain = false;
    store.checkDependencies([&](int status) {
        answers.push_back(status);
        onMain = std::this_thread::get_id() == mainThread;
    });
    EXPECT_TRUE(answers.empty());  // never inside the call
    // Waits only until the answer has been given on the other thread; the callback itself runs in
    // runPending below.
    ASSERT_TRUE(store.waitForAnswers(std::chrono::seconds(10)));
    dispatcher.runPending();
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(onMain);
}

TEST(SqliteAnalyticsStore, DestroyingBeforeTheAnswerDoesNotWaitForIt) {
    engine::MainThreadDispatcher dispatcher;
    std::atomic<bool> answered = false;
    auto started = std::chrono::steady_clock::now();
    {
        auto config = quick();
        config.readyDelaySeconds = 600;
        SqliteAnalyticsStore store({}, config, &dispatcher);
        store.checkDependencies([&](int) { answered = true; });
        // Shows that the answer is still outstanding when the store is destroyed at the end of
        // this block.
        EXPECT_FALSE(store.waitForAnswers(std::chrono::milliseconds(10)));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    // The dropped answer must not reach the queue, since its callback refers to a local of this
    // test.
    EXPECT_EQ(dispatcher.runPending(), 0u);
    EXPECT_FALSE(answered);
}
