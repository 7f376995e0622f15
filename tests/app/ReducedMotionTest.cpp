#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "data/ComfortSettings.h"

using game::ComfortSettings;
using game::CommandLine;
using game::Simulator;

namespace {

// What the board is at a moment: where every cube of the shape is (and how it
// shows on screen), the tray, the groups, the undo stack, the flags, the clock,
// the stars and the combo. The look of the merges and of the interface is left out.
nlohmann::json boardOf(const nlohmann::json& state) {
    nlohmann::json board;
    for (const char* key : {"t", "level", "cubes", "slots", "tray", "pairs", "placed", "flags",
                            "timer", "stars", "combo", "hintCount", "undoCount", "coins"})
        board[key] = state[key];
    return board;
}

// Plays level 3 to its end with careful taps, a tap every 0.2 s, and writes
// down the board every 0.1 s until a second after the win.
std::vector<nlohmann::json> playLevel(bool reducedMotion) {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 3;
    cl.clock = "2026-06-01 12:00:00";
    std::ostringstream out, err;
    Simulator sim(cl, out, err);
    EXPECT_EQ(SimPlayer::run(sim,
                             "pref set tutor1_finished int 1\npref set tutor2_finished int 1\n"
                             "pref set reduced_motion int " +
                                 std::string(reducedMotion ? "1" : "0") +
                                 "\nads unready\nwait 3\nlevel 3\nwait 3"),
              "");
    EXPECT_EQ(ComfortSettings::reducedMotion(), reducedMotion);
    std::vector<nlohmann::json> boards;
    int afterWin = -1;
    for (int step = 0; step < 2000 && afterWin != 0; ++step) {
        nlohmann::json state = sim.state();
        boards.push_back(boardOf(state));
        if (state["flags"]["success"].get<bool>()) {
            afterWin = afterWin < 0 ? 10 : afterWin - 1;
        } else if (step % 2 == 0) {
            if (auto cube = SimPlayer::carefulPick(state)) {
                EXPECT_EQ(SimPlayer::run(sim, "tap " + std::to_string(*cube)), "");
            }
        }
        EXPECT_EQ(SimPlayer::run(sim, "frames 6"), "");
    }
    EXPECT_EQ(afterWin, 0) << "the level was not won";
    return boards;
}

}  // namespace

// Reduced motion changes how the merges, the stars, the fireworks and the
// pop-ups look, never the game: the same taps give the same boards at the
// same moments, to the win.
TEST(ReducedMotion, ALevelPlaysToTheSameBoardsAtTheSameTimes) {
    const std::vector<nlohmann::json> moving = playLevel(false);
    const std::vector<nlohmann::json> calm = playLevel(true);
    ASSERT_EQ(moving.size(), calm.size());
    ASSERT_GT(moving.size(), 20u);
    for (std::size_t i = 0; i < moving.size(); ++i)
        ASSERT_EQ(moving[i], calm[i]) << "the boards part at " << moving[i]["t"] << " s";
}

// A setting the player never chose follows the system's wish; the player's
// choice then holds either way.
TEST(ComfortSettings, FollowTheSystemUntilThePlayerChooses) {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    std::ostringstream out, err;
    Simulator sim(cl, out, err);
    bool wish = true;
    ComfortSettings::overrideSystemWish([&wish](std::string_view) { return wish; });
    EXPECT_TRUE(ComfortSettings::reducedMotion());
    EXPECT_TRUE(ComfortSettings::largerText());
    EXPECT_FLOAT_EQ(ComfortSettings::textScale(), ComfortSettings::LargerTextScale);
    wish = false;
    EXPECT_FALSE(ComfortSettings::reducedMotion());

    // Switched in the settings pop-up: the stored choice beats the wish.
    ASSERT_EQ(SimPlayer::run(sim,
                             "wait 3.6\nclick home/top bar/settings btn\nwait 1\n"
                             "click settings/content/reduced motion\n"
                             "click settings/content/larger text"),
              "");
    EXPECT_TRUE(ComfortSettings::reducedMotion());
    EXPECT_TRUE(ComfortSettings::largerText());
    wish = true;
    ASSERT_EQ(SimPlayer::run(sim, "click settings/content/reduced motion"), "");
    EXPECT_FALSE(ComfortSettings::reducedMotion());
    ComfortSettings::overrideSystemWish(nullptr);
}
