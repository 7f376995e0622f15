/*
 * Checks the analytics sink that writes records as JSON lines, or keeps them in memory when it has
 * no folder. The file tests write through one or two sinks, let them be destroyed and then parse
 * the file again. The readiness tests pass a dispatcher, because the answer is produced on another
 * thread and may only reach the callback through runPending.
 */
#include "platform/LocalAnalyticsSink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/prefs/TempFolder.h"

using namespace platform;

namespace {

// An empty folder gives a sink that writes no file. The delay of 0 keeps the readiness test short,
// and the test that needs a late answer sets its own.
LocalAnalyticsSink::Config configIn(const std::filesystem::path& folder) {
    LocalAnalyticsSink::Config c;
    c.folder = folder;
    c.readyDelaySeconds = 0;
    return c;
}

// Parses into ordered_json because plain json sorts its keys, which would hide a change in the
// order of fields or parameters.
std::vector<nlohmann::ordered_json> readLines(const std::filesystem::path& path) {
    std::istringstream in(readBytes(path));
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));  // throws on a bad line
    return lines;
}

}  // namespace

TEST(LocalAnalyticsSink, AppendsOneJsonLinePerRecordInOrderWithTypedParameters) {
    TempFolder folder;
    {
        // Each sink has its own block, so the second opens a file that already holds four lines,
        // and reading starts after both are gone.
        LocalAnalyticsSink sink(configIn(folder.path()), nullptr);
        sink.logEvent("game_start", {{"level", std::int64_t{12}}, {"mode", std::string("play")}});
        sink.setUserProperty("max_level", "12");
        sink.logEvent("game_no_lives");
        // The text holds quotes and a line break that must be escaped to stay on one line. The
        // integer is 2^53 + 1, which a double cannot hold, so it would come back changed if it
        // passed through floating point.
        sink.logEvent("ad_revenue", {{"value", 0.00125},
                                     {"currency", std::string("USD \"x\"\n")},
                                     {"big", std::int64_t{9007199254740993}}});
    }
    // A second run appends to the same file.
    {
        LocalAnalyticsSink sink(configIn(folder.path()), nullptr);
        sink.logEvent("game_finish", {{"status", std::string("success")}});
    }
    auto lines = readLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].dump(),
              R"({"seq":1,"event":"game_start","params":{"level":12,"mode":"play"}})");
    EXPECT_EQ(lines[1].dump(), R"({"seq":2,"user_property":"max_level","value":"12"})");
    EXPECT_EQ(lines[2].dump(), R"({"seq":3,"event":"game_no_lives","params":{}})");
    const auto& params = lines[3]["params"];
    EXPECT_TRUE(params["value"].is_number_float());
    EXPECT_DOUBLE_EQ(params["value"].get<double>(), 0.00125);
    EXPECT_EQ(params["currency"], "USD \"x\"\n");
    EXPECT_EQ(params["big"].get<std::int64_t>(), 9007199254740993);
    // Parameter order is kept as given.
    EXPECT_EQ(params.begin().key(), "value");
    EXPECT_EQ(lines[4]["event"], "game_finish");
}

TEST(LocalAnalyticsSink, MemoryOnlyKeepsTheLastRecords) {
    auto config = configIn({});
    config.keepLast = 3;
    LocalAnalyticsSink sink(config, nullptr);
    EXPECT_TRUE(sink.filePath().empty());
    for (int i = 1; i <= 5; ++i) {
        std::string name = "e";
        name += std::to_string(i);
        sink.logEvent(name, {{"i", std::int64_t{i}}});
    }
    auto kept = sink.recent();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].name, "e3");
    // The sequence counts every record logged and not the place in the kept list, so after five
    // records with three kept the first is number 3.
    EXPECT_EQ(kept[0].sequence, 3);
    EXPECT_EQ(kept[2].name, "e5");
    EXPECT_EQ(std::get<std::int64_t>(kept[2].params[0].second), 5);
}

// The readiness answer comes from the back end's own thread and reaches the
// game through the dispatcher, on the thread that runs the frames.
TEST(LocalAnalyticsSink, ReadyAnswerArrivesThroughTheDispatcher) {
    engine::MainThreadDispatcher dispatcher;
    LocalAnalyticsSink sink(configIn({}), &dispatcher);
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> answers;
    bool onMain = false;
    sink.checkDependencies([&](int status) {
        answers.push_back(status);
        onMain = std::this_thread::get_id() == mainThread;
    });
    EXPECT_TRUE(answers.empty());  // never inside the call

    // Bounded wait for the answer thread, as the frame loop would poll.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Callbacks run only inside runPending, so the loop has to keep calling it; merely sleeping
    // would never fill answers.
    while (answers.empty() && std::chrono::steady_clock::now() < deadline) {
        dispatcher.runPending();
        std::this_thread::yield();
    }
    ASSERT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(sink.ready());
}

TEST(LocalAnalyticsSink, DestroyingBeforeTheAnswerDoesNotWaitForIt) {
    engine::MainThreadDispatcher dispatcher;
    std::atomic<bool> answered = false;
    auto started = std::chrono::steady_clock::now();
    {
        auto config = configIn({});
        // Far longer than the 60 seconds allowed below, so a destructor that waited for the answer
        // would fail the test.
        config.readyDelaySeconds = 600;
        LocalAnalyticsSink sink(config, &dispatcher);
        sink.checkDependencies([&](int) { answered = true; });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    // Nothing may be left in the queue, because the callback refers to a local of this test.
    EXPECT_EQ(dispatcher.runPending(), 0u);
    EXPECT_FALSE(answered);
}
