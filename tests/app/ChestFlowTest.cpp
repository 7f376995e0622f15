#include <gtest/gtest.h>

#include <sstream>

#include "app/SimFixture.h"

using game::CommandLine;
using game::Simulator;

namespace {

struct ChestFlow : SimFixture {
    void SetUp() override { startSim(5, "2026-06-01 12:00:00"); }
    // Wins the level on the board and leaves the rating prompt for later.
    void winAndAnswerRating() {
        ASSERT_TRUE(SimPlayer::winLevel(*sim));
        run("wait 6");
        if (showing(sim->state(), "rating")) run("click rating/content/later btn\nwait 1");
    }
};

// From level 5 on "next" goes home while a chest waits: the stars won fly into
// the star chest (and are kept), the level chest opens and pays, and once it
// is open "next" plays on.
TEST_F(ChestFlow, NextGoesHomeForAWaitingChestOnceAndThenPlaysOn) {
    run("ads unready\npref set curr_level int 4\nwait 3\nclick home/start btn\nwait 3");
    winAndAnswerRating();
    nlohmann::json state = sim->state();
    ASSERT_EQ(state["currLevel"], 5);
    const int stars = state["stars"];
    ASSERT_GT(stars, 0);

    run("click victory window/content/next\nwait 1");
    state = sim->state();
    EXPECT_TRUE(showing(state, "home"));
    EXPECT_FALSE(showing(state, "play"));
    EXPECT_EQ(state["chests"]["stars"], stars);
    run("wait 2");
    state = sim->state();
    EXPECT_EQ(state["chests"]["starText"], std::to_string(stars) + "/1000");
    EXPECT_EQ(state["chests"]["levelReady"], 1);

    // The chest's coins are stored as it opens; collect only flies them.
    const int coinsBefore = state["coins"];
    run("click home/right/chest_Level\nwait 4");
    state = sim->state();
    ASSERT_TRUE(state["chests"]["reward"].is_object());
    const int chestCoins = state["chests"]["reward"]["coins"];
    EXPECT_EQ(state["coins"], coinsBefore + chestCoins);
    run("click chest opened/content/get btn\nwait 3");
    state = sim->state();
    EXPECT_EQ(state["coins"], coinsBefore + chestCoins);
    EXPECT_TRUE(state["chests"]["levelReady"].is_null());

    run("click home/start btn\nwait 3");
    winAndAnswerRating();
    run("click victory window/content/next\nwait 3");
    state = sim->state();
    EXPECT_TRUE(showing(state, "play"));
    EXPECT_FALSE(showing(state, "home"));
    EXPECT_EQ(state["level"], 6);
}

}  // namespace
