#include <gtest/gtest.h>

#include <sstream>

#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "board/GameManager.h"
#include "data/GameConstant.h"

using game::CommandLine;
using game::Simulator;

namespace {

CommandLine simCommandLine() {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 3;
    cl.clock = "2026-12-23 10:00:00";
    return cl;
}

bool shows(const nlohmann::json& state, const std::string& screen) {
    for (const auto& open : state["screens"])
        if (open == screen) return true;
    return false;
}

}  // namespace

// The lives stock filled while the video for one more life played: the
// reward brings it to five, never six.
TEST(SoakFindings, AVideoLifeNeverTakesTheStockPastFive) {
    std::ostringstream out, err;
    Simulator sim(simCommandLine(), out, err);
    ASSERT_EQ(SimPlayer::run(sim,
                             "ads complete\nwait 3\npref set currlifes int 4\n"
                             "click home/top bar/lives\nwait 1\npref set currlifes int 5\n"
                             "click more lives/content/video btn\nwait 2"),
              "");
    EXPECT_EQ(sim.game().prefs->getInt(game::GameConstant::CurrLifesCount, -1), 5);
}

// The pause pressed while the winning triple still merges: the win closes the
// pause window, and the victory window is the only one left open.
TEST(SoakFindings, APauseDuringTheWinningMergeGivesWayToTheVictory) {
    std::ostringstream out, err;
    Simulator sim(simCommandLine(), out, err);
    ASSERT_EQ(SimPlayer::run(sim, "ads unready\nwait 3\nlevel 2\nwait 2.5"), "");
    game::GameManager& gm = *game::GameManager::Instance;
    for (int taps = 0; taps < 200 && !gm.allCubes.empty(); ++taps) {
        auto cube = SimPlayer::carefulPick(sim.state());
        ASSERT_TRUE(cube);
        ASSERT_EQ(SimPlayer::run(sim, "tap " + std::to_string(*cube)), "");
        if (!gm.allCubes.empty()) {
            ASSERT_EQ(SimPlayer::run(sim, "wait 0.7"), "");
        }
    }
    ASSERT_TRUE(gm.allCubes.empty());
    ASSERT_FALSE(gm.success);
    ASSERT_EQ(SimPlayer::run(sim, "click play/top bar/pause btn"), "");
    ASSERT_TRUE(shows(sim.state(), "pause window"));
    ASSERT_EQ(SimPlayer::run(sim, "wait 8"), "");
    nlohmann::json state = sim.state();
    EXPECT_TRUE(shows(state, "victory window")) << state["screens"];
    EXPECT_FALSE(shows(state, "pause window")) << state["screens"];
}

// The quit confirmation's close pressed while it already closes after a quit:
// the level stays left, its clock does not start again on the home screen.
TEST(SoakFindings, ClosingTheQuitConfirmationAfterQuittingResumesNothing) {
    std::ostringstream out, err;
    Simulator sim(simCommandLine(), out, err);
    ASSERT_EQ(SimPlayer::run(sim,
                             "ads unready\nwait 3\nlevel 2\nwait 2.5\n"
                             "click play/top bar/pause btn\nwait 0.5\n"
                             "click pause window/content/home\nwait 0.5\n"
                             "click quit confirm/content/quit btn\n"
                             "click quit confirm/content/close\nwait 2"),
              "");
    nlohmann::json state = sim.state();
    EXPECT_TRUE(shows(state, "home")) << state["screens"];
    EXPECT_TRUE(state["log"].empty()) << state["log"];
}
