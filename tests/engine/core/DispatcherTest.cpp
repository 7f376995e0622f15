#include "engine/core/Dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

using engine::MainThreadDispatcher;

// Threads post while the main thread keeps running frames: every piece runs
// once, on the main thread, and each thread's work keeps its order.
TEST(MainThreadDispatcher, RunsWorkFromManyThreadsOnTheCallerInOrder) {
    constexpr int Threads = 6;
    constexpr int PerThread = 2000;
    MainThreadDispatcher dispatcher;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(Threads);
    std::atomic<int> offMain = 0;

    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i)
                dispatcher.post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
        });
    std::size_t ran = 0;
    while (ran < std::size_t(Threads) * PerThread) {
        ran += dispatcher.runPending();
        std::this_thread::yield();
    }
    for (auto& poster : posters)
        poster.join();

    EXPECT_EQ(dispatcher.runPending(), 0u);
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < Threads; ++t) {
        ASSERT_EQ(seen[t].size(), std::size_t(PerThread));
        for (int i = 0; i < PerThread; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainThreadDispatcher, WorkPostedWhileRunningWaitsForTheNextFrame) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    dispatcher.post([&] {
        order.push_back(1);
        dispatcher.post([&] { order.push_back(3); });
    });
    dispatcher.post([&] { order.push_back(2); });

    EXPECT_EQ(dispatcher.runPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(dispatcher.runPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcher, FailingWorkIsLoggedAndTheRestStillRuns) {
    MainThreadDispatcher dispatcher;
    bool after = false;
    dispatcher.post([] { throw std::runtime_error("no answer"); });
    dispatcher.post([&] { after = true; });
    engine::LogCapture log;
    EXPECT_EQ(dispatcher.runPending(), 2u);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "main-thread work failed: no answer"));
}
