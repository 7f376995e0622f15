#include <gtest/gtest.h>

#include <sstream>

#include "app/SimFixture.h"

using namespace game;

namespace {

// A simulator run with no ads in the way, on level 2 onwards.
struct LevelFlow : SimFixture {
    void SetUp() override {
        startSim(9, "2026-12-23 10:00:00");
        run("ads unready");
        run("pref set curr_level int 2");
        run("wait 3");
    }
    void run(const std::string& line) {
        std::string error;
        auto command = SimScript::parseLine(line, 1, error);
        ASSERT_TRUE(command) << error;
        ASSERT_TRUE(sim->execute(*command, error)) << line << ": " << error;
    }
    bool showing(const std::string& screen) { return SimFixture::showing(sim->state(), screen); }
    int lives() { return sim->state()["lives"].get<int>(); }
};

}  // namespace

// The screens hand over to each other as a player goes through them: start
// from home, replay through the pause and the quit confirmation, run out of
// time, decline the revive, try again, and leave for home. Each way out of a
// level costs its life, and only one.
TEST_F(LevelFlow, FromHomeThroughPauseReviveFailureAndBackHome) {
    ASSERT_TRUE(showing("home"));
    run("click home/start btn");
    run("wait 3");
    EXPECT_TRUE(showing("play"));
    EXPECT_FALSE(showing("home"));
    EXPECT_EQ(lives(), 5);

    run("click play/top bar/pause btn");
    run("wait 0.5");
    EXPECT_TRUE(showing("pause window"));
    run("click pause window/content/try again");
    run("wait 0.5");
    EXPECT_TRUE(showing("quit confirm"));
    run("click quit confirm/content/quit btn");
    run("wait 3");
    EXPECT_TRUE(showing("play"));
    EXPECT_FALSE(showing("quit confirm"));
    EXPECT_EQ(lives(), 4);

    run("wait 120");
    EXPECT_TRUE(showing("revive_timeout_vediofree"));
    run("click revive page/revive_timeout_vediofree/content/close btn");
    run("wait 2");
    EXPECT_TRUE(showing("fail window"));
    EXPECT_EQ(lives(), 3);
    run("click fail window/content/try again");
    run("wait 3");
    EXPECT_TRUE(showing("play"));
    EXPECT_FALSE(showing("fail window"));
    EXPECT_EQ(lives(), 3);

    run("click play/top bar/pause btn");
    run("wait 0.5");
    run("click pause window/content/home");
    run("wait 0.5");
    run("click quit confirm/content/quit btn");
    run("wait 2");
    EXPECT_TRUE(showing("home"));
    EXPECT_FALSE(showing("play"));
    EXPECT_EQ(lives(), 2);
    EXPECT_EQ(sim->state()["lifeText"], "2");
}

// Winning: tapping three of a kind at a time empties level 2 (every cube of
// its 3 x 2 x 2 box shows); the victory screen opens and "next" plays level 3.
TEST_F(LevelFlow, AWonLevelOpensVictoryAndNextPlaysTheNextLevel) {
    run("level 2");
    run("wait 3");
    for (int round = 0; round < 8; ++round) {
        nlohmann::json cubes = sim->state()["cubes"];
        if (cubes.empty()) break;
        int type = cubes[0]["type"];
        for (auto& cube : cubes)
            if (cube["type"] == type) {
                run("tap " + std::to_string(cube["id"].get<int>()));
                run("wait 0.3");
            }
        run("wait 1");
    }
    run("wait 6");
    nlohmann::json state = sim->state();
    EXPECT_TRUE(state["flags"]["success"]);
    EXPECT_EQ(state["currLevel"], 3);
    EXPECT_TRUE(showing("victory window"));
    run("click victory window/content/next");
    run("wait 3");
    EXPECT_FALSE(showing("victory window"));
    EXPECT_TRUE(showing("play"));
    EXPECT_EQ(sim->state()["level"], 3);
    EXPECT_EQ(lives(), 5);
}
