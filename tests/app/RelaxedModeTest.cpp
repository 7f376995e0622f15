#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "data/ApplicationModel.h"
#include "screens/common/HomeHandOvers.h"

using game::CommandLine;
using game::Simulator;

namespace {

CommandLine simLine() {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 2;
    cl.clock = "2026-06-01 12:00:00";
    return cl;
}

// The text value of an event's parameter, or "" when it has none.
std::string param(const nlohmann::json& event, const std::string& key) {
    for (const nlohmann::json& p : event["params"])
        if (p["key"] == key) return p["value"].is_string() ? p["value"].get<std::string>() : "";
    return "";
}

// The last event of that name among those since the previous state.
nlohmann::json lastEvent(const nlohmann::json& state, const std::string& name) {
    nlohmann::json found;
    for (const nlohmann::json& e : state["events"])
        if (e["name"] == name) found = e;
    return found;
}

// Careful taps until the level is won, keeping the events every state hands over.
bool winKeepingEvents(Simulator& sim, nlohmann::json& events) {
    nlohmann::json state = sim.state();
    for (size_t taps = state["cubes"].size(); taps > 0; --taps) {
        auto cube = SimPlayer::carefulPick(state);
        if (!cube || !SimPlayer::run(sim, "tap " + std::to_string(*cube) + "\nwait 0.7").empty())
            return false;
        state = sim.state();
        for (const nlohmann::json& e : state["events"])
            events["events"].push_back(e);
        if (state["flags"]["success"].get<bool>()) return true;
    }
    return false;
}

}  // namespace

// Switched on at home, relaxed mode takes the clock away from the next level:
// it never runs down, never times out, and the win still counts, with the
// stars of the merges alone. Switched off again, the next level has its clock.
TEST(RelaxedMode, ALevelWithoutAClockIsWonAndTheClockComesBackWhenSwitchedOff) {
    std::ostringstream out, err;
    Simulator sim(simLine(), out, err);
    ASSERT_EQ(SimPlayer::run(sim,
                             "pref set tutor1_finished int 1\npref set tutor2_finished int 1\n"
                             "pref set rating_off int 1\nads unready\nwait 3\n"
                             "click home/top bar/settings btn\nwait 1\n"
                             "click settings/content/relaxed\nwait 0.2\n"
                             "click settings/content/close\nwait 1"),
              "");
    EXPECT_EQ(SimPlayer::run(sim, "pref get relaxed"), "");
    sim.state();

    ASSERT_EQ(SimPlayer::run(sim, "level 2\nwait 3"), "");
    nlohmann::json started = sim.state();
    EXPECT_GT(started["timer"].get<int>(), 100000);
    ASSERT_FALSE(lastEvent(started, "game_start").is_null());
    EXPECT_EQ(param(lastEvent(started, "game_start"), "mode"), "relaxed");

    // Far longer than any level's clock: nothing runs out while the player thinks.
    ASSERT_EQ(SimPlayer::run(sim, "wait 400"), "");
    nlohmann::json later = sim.state();
    EXPECT_EQ(later["timer"], started["timer"]);
    EXPECT_FALSE(later["flags"]["gameOver"].get<bool>());
    for (const nlohmann::json& screen : later["screens"])
        EXPECT_EQ(screen.get<std::string>().find("revive"), std::string::npos) << screen;

    // Opened during the level, the settings keep the switch as it is and say where it changes.
    ASSERT_NE(game::SettingsScreen::Instance, nullptr);
    game::SettingsScreen::Instance->Show();
    ASSERT_EQ(SimPlayer::run(sim, "wait 1"), "");
    EXPECT_NE(SimPlayer::run(sim, "click settings/content/relaxed"), "");
    EXPECT_TRUE(game::ApplicationModel::relaxed());
    ASSERT_EQ(SimPlayer::run(sim, "click settings/content/close\nwait 1"), "");

    nlohmann::json played = {{"events", nlohmann::json::array()}};
    ASSERT_TRUE(winKeepingEvents(sim, played));
    ASSERT_EQ(SimPlayer::run(sim, "wait 8"), "");
    nlohmann::json won = sim.state();
    EXPECT_EQ(won["currLevel"], 3);
    nlohmann::json finish = lastEvent(played, "game_finish");
    ASSERT_FALSE(finish.is_null());
    EXPECT_EQ(param(finish, "result"), "success");
    EXPECT_EQ(param(finish, "mode"), "relaxed");
    // No time settles into stars: the counter holds what the merges earned.
    int mergeStars = -1;
    for (const nlohmann::json& p : finish["params"])
        if (p["key"] == "stars") mergeStars = p["value"].get<int>();
    EXPECT_EQ(won["stars"].get<int>(), mergeStars);

    ASSERT_EQ(SimPlayer::run(sim,
                             "click victory window/content/home\nwait 4\n"
                             "click home/top bar/settings btn\nwait 1\n"
                             "click settings/content/relaxed\nwait 0.2\n"
                             "click settings/content/close\nwait 1\n"
                             "level 3\nwait 3"),
              "")
        << sim.state()["buttons"].dump();
    nlohmann::json timed = sim.state();
    EXPECT_LT(timed["timer"].get<int>(), 100000);
    EXPECT_GT(timed["timer"].get<int>(), 0);
    ASSERT_FALSE(lastEvent(timed, "game_start").is_null());
    EXPECT_EQ(param(lastEvent(timed, "game_start"), "mode"), "timed");
    ASSERT_EQ(SimPlayer::run(sim, "wait 2"), "");
    EXPECT_LT(sim.state()["timer"].get<int>(), timed["timer"].get<int>());
}
