#include <gtest/gtest.h>

#include <sstream>

#include "app/Simulator.h"

using namespace game;

namespace {

void run(Simulator& sim, const std::string& line) {
    std::string error;
    auto command = SimScript::parseLine(line, 1, error);
    ASSERT_TRUE(command) << error;
    ASSERT_TRUE(sim.execute(*command, error)) << line << ": " << error;
}

}  // namespace

// From level 3 on an interstitial follows the drop-in; while it is on screen
// the level clock holds, so the ad costs the player no time.
TEST(AdClock, TheLevelClockHoldsWhileAnAdShows) {
    std::ostringstream out, err;
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 4;
    cl.clock = "2026-12-23 10:00:00";
    Simulator sim(cl, out, err);
    run(sim, "ads ready");
    run(sim, "wait 3");
    run(sim, "level 5");
    run(sim, "wait 2");
    nlohmann::json before = sim.state();
    ASSERT_NE(std::find(before["screens"].begin(), before["screens"].end(), "test ads/ad"),
              before["screens"].end());
    run(sim, "wait 5");
    EXPECT_EQ(sim.state()["timer"], before["timer"]);
    run(sim, "click test ads/ad/close");
    // Level 5 brings the hint's unlock moment, which holds the clock too.
    run(sim, "wait 1");
    EXPECT_EQ(sim.state()["timer"], before["timer"]);
    run(sim, "click play/unlock moment/content/ok btn");
    run(sim, "wait 3");
    nlohmann::json after = sim.state();
    EXPECT_EQ(std::find(after["screens"].begin(), after["screens"].end(), "test ads/ad"),
              after["screens"].end());
    EXPECT_NEAR(after["timer"].get<int>(), before["timer"].get<int>() - 3, 1);
}
