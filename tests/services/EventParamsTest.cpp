#include "services/EventParams.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "services/EventCatalogue.h"

using game::EventParams;
using game::EventValue;

// Parameters keep the order and the types they were given in, and read like
// the map they replaced.
TEST(EventParams, KeepOrderAndTypesAndReadLikeAMap) {
    EventParams params{{"result", "success"},
                       {"time", 31.5},
                       {"stars", std::int64_t(12)},
                       {"stage", std::to_string(7)},
                       {"result", "ignored"}};
    std::vector<std::string> keys;
    for (const auto& [key, value] : params)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"result", "time", "stars", "stage"}));
    EXPECT_EQ(params.at("result"), EventValue("success"));
    EXPECT_EQ(params.at("stars"), EventValue(std::int64_t{12}));
    EXPECT_EQ(std::get<double>(params.find("time")->second), 31.5);
    EXPECT_THROW(params.at("reason"), std::out_of_range);
    EXPECT_EQ(params.find("reason"), params.end());
    EXPECT_EQ(params.count("stage"), 1u);

    params["reason"] = "out time";
    params.set("stars", std::int64_t{13});
    EXPECT_FALSE(params.emplace("stage", "8"));
    EXPECT_EQ(params.items().back().first, "reason");
    EXPECT_EQ(params.at("stars"), EventValue(std::int64_t{13}));
    EXPECT_EQ(params.at("stage"), EventValue("7"));
}

// The catalogue names each way an event can differ from it.
TEST(EventCatalogue, NamesEveryDifference) {
    using game::EventCatalogue;
    EXPECT_EQ(EventCatalogue::check("game_start", {{"stage", "3"}, {"mode", "relaxed"}}),
              std::vector<std::string>{});
    EXPECT_EQ(EventCatalogue::check("game_no_lives", {}), std::vector<std::string>{});
    EXPECT_EQ(EventCatalogue::check("ad_event", {{"netstate", "wifi"},
                                                 {"position", "revive"},
                                                 {"reason", "ready"},
                                                 {"game_type", "default"},
                                                 {"event_type", "is_ready"}}),
              std::vector<std::string>{});
    EXPECT_EQ(
        EventCatalogue::check("game_finish", {{"time", "31.5"},
                                              {"result", "fail"},
                                              {"stars", std::int64_t(3)},
                                              {"stage", "7"},
                                              {"revive_num", std::int64_t(0)},
                                              {"bonus", std::int64_t(1)},
                                              {"mode", "timed"}}),
        (std::vector<std::string>{
            "game_finish: key time is text, not decimal", "game_finish: key result out of order",
            "game_finish: unknown key bonus", "game_finish: key reason missing"}));
    EXPECT_EQ(EventCatalogue::check("game_begin", {}),
              std::vector<std::string>{"game_begin: not in the catalogue"});
    // The daily milestones are in it too.
    EXPECT_NE(EventCatalogue::find("oneday_20level"), nullptr);
    EXPECT_NE(EventCatalogue::find("reward5"), nullptr);
}
