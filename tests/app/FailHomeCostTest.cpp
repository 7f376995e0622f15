#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "engine/core/Node.h"

using namespace game;

// The failure screen's Home says it costs a life before it takes one: shown
// while a life is left to take, and the tap takes exactly that one; with none
// left the button promises nothing and takes nothing.
TEST(FailHomeCost, TheHomeButtonSaysWhatItCosts) {
    struct Case {
        int lives;        // before the level
        bool costShown;   // on the failure screen
        int livesAtHome;  // after Home
    } cases[] = {{5, true, 3}, {2, true, 0}, {1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives");
        std::string error;
        CommandLine cl = CommandLine::parse(
            {"sim", "--seed", "3", "--size", "540x960", "--clock", "2026-12-23 10:00:00"}, error);
        ASSERT_EQ(error, "");
        std::ostringstream out, err;
        Simulator sim(cl, out, err);
        const std::string play =
            "pref set tutor1_finished int 1\npref set tutor2_finished int 1\nads unready\n"
            "pref set currlifes int " +
            std::to_string(c.lives) + "\nwait 3\nlevel 3";
        ASSERT_EQ(SimPlayer::run(sim, play), "");
        // The clock runs out, whatever the level's time.
        const std::string revive = "revive page/revive_timeout_vediofree/content/close btn";
        for (int i = 0; i < 200 && sim.state()["buttons"].dump().find(revive) == std::string::npos;
             ++i)
            ASSERT_EQ(SimPlayer::run(sim, "wait 10"), "");
        ASSERT_EQ(SimPlayer::run(sim, "click " + revive + "\nwait 1.5"), "");
        nlohmann::json state = sim.state();
        const auto& screens = state["screens"];
        ASSERT_NE(std::find(screens.begin(), screens.end(), "fail window"), screens.end());
        engine::Node* cost = sim.game().canvas().find("fail window/content/home/cost");
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->activeInHierarchy(), c.costShown);
        ASSERT_EQ(SimPlayer::run(sim, "click fail window/content/home\nwait 1.5"), "");
        EXPECT_EQ(sim.state()["lives"], c.livesAtHome);
    }
}
