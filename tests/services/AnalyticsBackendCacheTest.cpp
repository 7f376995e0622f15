#include "services/AnalyticsBackendCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AnalyticsDoubles.h"

using analyticstest::RecordingBackend;
using platform::AnalyticsRecord;

// Until the back end answers, events, user properties and callbacks wait.
// The answer, arriving on a thread of its own while other threads go on
// logging, sends the waiting ones first and in order, and no thread's events
// overtake each other.
TEST(AnalyticsBackendCache, EventsLoggedBeforeReadinessGoFirstInOrderWhileOtherThreadsLog) {
    engine::ManualClock clock;
    RecordingBackend backend;
    game::AnalyticsBackendCache cache(backend, clock);
    cache.Initialize();
    cache.Initialize();  // once per run
    cache.setUserProperty("max_level", "3");
    for (int i = 0; i < 50; ++i)
        cache.logEvent("before", {{"i", std::int64_t(i)}});
    std::vector<bool> answers;
    cache.initialize([&](bool available) { answers.push_back(available); });
    EXPECT_TRUE(backend.records().empty());
    EXPECT_FALSE(cache.initialized());
    auto counts = cache.counts();
    EXPECT_EQ(counts.cachedEvents, 50u);
    EXPECT_EQ(counts.cachedUserProperties, 1u);
    EXPECT_EQ(counts.waitingCallbacks, 1u);

    constexpr int Threads = 4, PerThread = 500;
    std::atomic<int> logged = 0;
    std::vector<std::thread> loggers;
    for (int t = 0; t < Threads; ++t)
        loggers.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                cache.logEvent("thread" + std::to_string(t), {{"i", std::int64_t(i)}});
                ++logged;
            }
        });
    // The answer comes while the loggers are busy.
    while (logged < 100)
        std::this_thread::yield();
    std::thread answer([&] { backend.answer(0); });
    answer.join();
    for (auto& logger : loggers)
        logger.join();

    EXPECT_TRUE(cache.initialized());
    EXPECT_EQ(answers, std::vector<bool>{true});
    counts = cache.counts();
    EXPECT_EQ(counts.cachedEvents + counts.cachedUserProperties + counts.waitingCallbacks, 0u);

    auto records = backend.records();
    ASSERT_EQ(records.size(), 1u + 50u + Threads * PerThread);
    EXPECT_EQ(records[0].kind, AnalyticsRecord::Kind::UserProperty);
    std::vector<std::int64_t> next(Threads, 0);
    for (std::size_t k = 1; k < records.size(); ++k) {
        const AnalyticsRecord& record = records[k];
        std::int64_t i = std::get<std::int64_t>(record.params.at(0).second);
        if (k <= 50) {
            EXPECT_EQ(record.name, "before");
            EXPECT_EQ(i, static_cast<std::int64_t>(k - 1));
        } else {
            int t = record.name.back() - '0';
            EXPECT_EQ(i, next[t]++) << record.name;
        }
    }

    // Once ready, everything goes straight through, callbacks at once.
    cache.setUserProperty("max_level", "4");
    cache.initialize([&](bool available) { answers.push_back(available); });
    EXPECT_EQ(backend.records().back().value, "4");
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

// A back end that cannot run still flushes, and tells the waiting callbacks so.
TEST(AnalyticsBackendCache, AnUnavailableBackEndTellsTheCallbacks) {
    engine::ManualClock clock(engine::DateTime::fromFields(2026, 7, 1, 8, 30, 0));
    RecordingBackend backend;
    game::AnalyticsBackendCache cache(backend, clock);
    std::vector<bool> answers;
    cache.initialize([&](bool available) { answers.push_back(available); });  // starts it
    cache.logEvent("game_start", {{"stage", "1"}});
    clock.advanceSeconds(5);
    backend.answer(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(cache.dependencyStatus(), 2);
    ASSERT_EQ(backend.records().size(), 1u);
    // Stamped when it was logged, not when it was sent.
    EXPECT_EQ(backend.records()[0].localTime, "2026-07-01 08:30:00");
}
