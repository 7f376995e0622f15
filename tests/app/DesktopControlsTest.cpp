#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "data/ApplicationModel.h"

using game::CommandLine;
using game::Simulator;

namespace {

struct DesktopFixture : ::testing::Test {
    std::ostringstream out, err;

    static CommandLine commandLine(std::optional<glm::ivec2> size = std::nullopt) {
        CommandLine cl;
        cl.mode = CommandLine::Mode::Sim;
        cl.seed = 3;
        cl.clock = "2026-06-01 12:00:00";
        if (size) {
            cl.width = size->x;
            cl.height = size->y;
            cl.sizeGiven = true;
        }
        return cl;
    }

    static bool isOpen(const nlohmann::json& state, const std::string& screen) {
        for (const auto& name : state["screens"])
            if (name == screen) return true;
        return false;
    }

    static int firstVisibleCube(const nlohmann::json& state) {
        for (const auto& cube : state["cubes"])
            if (cube["visible"].get<bool>()) return cube["id"].get<int>();
        return -1;
    }
};

}  // namespace

// H, U, Space/P and M do what the hint, undo, pause and sound buttons would,
// and the board's keys do nothing while a window covers the board.
TEST_F(DesktopFixture, KeysPressTheButtonsTheyStandFor) {
    Simulator sim(commandLine(), out, err);
    ASSERT_EQ(SimPlayer::run(sim, "ads unready\nwait 3\nlevel 12\nwait 3"), "");
    int cube = firstVisibleCube(sim.state());
    ASSERT_GE(cube, 0);
    ASSERT_EQ(SimPlayer::run(sim, "tap " + std::to_string(cube) + "\nwait 1\nkey u\nwait 1"), "");
    nlohmann::json s = sim.state();
    EXPECT_TRUE(s["placed"].empty()) << "undo sends the cube back";
    EXPECT_EQ(s["undoCount"], 4);

    ASSERT_EQ(SimPlayer::run(sim, "key h\nwait 3"), "");
    EXPECT_EQ(sim.state()["hintCount"], 4);

    ASSERT_EQ(SimPlayer::run(sim, "key p\nwait 1\nkey h\nkey u\nwait 1"), "");
    s = sim.state();
    EXPECT_TRUE(isOpen(s, "pause window"));
    EXPECT_EQ(s["hintCount"], 4) << "no hint under the pause window";
    EXPECT_EQ(s["undoCount"], 4);
    const int pausedAt = s["timer"];
    ASSERT_EQ(SimPlayer::run(sim, "key space\nwait 2.5"), "");
    s = sim.state();
    EXPECT_FALSE(isOpen(s, "pause window")) << "Space closes the pause window again";
    EXPECT_LT(s["timer"].get<int>(), pausedAt);

    const bool sound = game::ApplicationModel::sound();
    ASSERT_EQ(SimPlayer::run(sim, "key m"), "");
    EXPECT_NE(game::ApplicationModel::sound(), sound);
    ASSERT_EQ(SimPlayer::run(sim, "key m"), "");
    EXPECT_EQ(game::ApplicationModel::sound(), sound);
}

// A window that loses focus or is minimised is an app in the background:
// game time holds, and a level being played opens its pause window, which
// waits there when the player comes back. Over a lost level nothing opens.
TEST_F(DesktopFixture, TheBackgroundHoldsTimeAndPausesALevel) {
    Simulator sim(commandLine(), out, err);
    ASSERT_EQ(SimPlayer::run(sim, "ads unready\nwait 3\nlevel 6\nwait 3\nfocus lost"), "");
    nlohmann::json hidden = sim.state();
    const engine::DateTime wallBefore = sim.game().clock->localNow();
    ASSERT_EQ(SimPlayer::run(sim, "wait 5"), "");
    nlohmann::json later = sim.state();
    EXPECT_TRUE(isOpen(later, "pause window"));
    EXPECT_EQ(later["window"]["timeScale"], 0.0);
    EXPECT_EQ(later["timer"], hidden["timer"]);
    EXPECT_EQ(later["t"], hidden["t"]) << "game time holds";
    EXPECT_NEAR(sim.game().clock->localNow() - wallBefore, 5, 1) << "the wall clock goes on";

    ASSERT_EQ(SimPlayer::run(sim, "focus gained\nwait 3"), "");
    nlohmann::json back = sim.state();
    EXPECT_EQ(back["window"]["timeScale"], 1.0);
    EXPECT_TRUE(isOpen(back, "pause window")) << "the pause window waits for the player";
    EXPECT_EQ(back["timer"], hidden["timer"]);

    // Lose the level: over the failure screen minimising opens nothing.
    ASSERT_EQ(SimPlayer::run(sim,
                             "key escape\nwait 400\nclick revive page/"
                             "revive_timeout_vediofree/content/close btn\nwait 1.5\n"
                             "minimise\nwait 3\nrestore\nwait 3"),
              "");
    nlohmann::json lost = sim.state();
    EXPECT_TRUE(isOpen(lost, "fail window"));
    EXPECT_FALSE(isOpen(lost, "pause window"));
    EXPECT_FALSE(lost["window"]["background"].get<bool>());
}

// On a wide screen the game is a portrait column in the middle: the state's
// cube centres and button rectangles are in the screen's pixels, inside the
// column, and tapxy at a cube's centre takes that cube.
TEST_F(DesktopFixture, AWideScreenPlaysInItsMiddleColumnInScreenPixels) {
    Simulator sim(commandLine(glm::ivec2(1280, 720)), out, err);
    ASSERT_EQ(SimPlayer::run(sim, "ads unready\nwait 3\nlevel 6\nwait 3"), "");
    nlohmann::json s = sim.state();
    EXPECT_EQ(s["window"]["size"], nlohmann::json({1280, 720}));
    // 720 high, a 3 x 4 column: 540 wide, from x = 370.
    const float left = 370, right = 370 + 540;
    ASSERT_FALSE(s["rects"].empty());
    for (const auto& [path, rect] : s["rects"].items()) {
        EXPECT_GE(rect[0].get<float>(), left - 1) << path;
        EXPECT_LE(rect[0].get<float>() + rect[2].get<float>(), right + 1) << path;
        EXPECT_GE(rect[1].get<float>(), -1) << path;
        EXPECT_LE(rect[1].get<float>() + rect[3].get<float>(), 721) << path;
    }
    const auto pause = s["rects"]["play/top bar/pause btn"];
    ASSERT_TRUE(pause.is_array());
    const int cube = firstVisibleCube(s);
    ASSERT_GE(cube, 0);
    const auto centre = s["cubes"][cube]["screen"];
    EXPECT_GT(centre[0].get<float>(), left);
    EXPECT_LT(centre[0].get<float>(), right);

    // The pause button's middle, then the cube's centre, through the real taps.
    const float px = pause[0].get<float>() + pause[2].get<float>() / 2;
    const float py = pause[1].get<float>() + pause[3].get<float>() / 2;
    ASSERT_EQ(
        SimPlayer::run(sim, "tapxy " + std::to_string(px) + " " + std::to_string(py) + "\nwait 1"),
        "");
    EXPECT_TRUE(isOpen(sim.state(), "pause window"));
    ASSERT_EQ(SimPlayer::run(sim, "key escape\nwait 1\ntapxy " + centre[0].dump() + " " +
                                      centre[1].dump() + "\nwait 1"),
              "");
    EXPECT_EQ(sim.state()["placed"], nlohmann::json({cube}));
}
