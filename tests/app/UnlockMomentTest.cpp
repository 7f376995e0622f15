#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/CommandLine.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "engine/prefs/TempFolder.h"

using game::CommandLine;
using game::Simulator;

namespace {

constexpr const char* Ok = "play/unlock moment/content/ok btn";

bool unlockOpen(const nlohmann::json& state) {
    const auto& buttons = state["buttons"];
    return std::find(buttons.begin(), buttons.end(), Ok) != buttons.end();
}

struct GameRun {
    explicit GameRun(const std::filesystem::path& prefs) : sim(commandLine(prefs), out, err) {
        EXPECT_EQ(SimPlayer::run(sim,
                                 "pref set tutor1_finished int 1\n"
                                 "pref set tutor2_finished int 1\nads unready\nwait 3"),
                  "");
    }
    static CommandLine commandLine(const std::filesystem::path& prefs) {
        CommandLine cl;
        cl.mode = CommandLine::Mode::Sim;
        cl.prefsFile = prefs.string();
        cl.seed = 5;
        cl.clock = "2026-06-01 12:00:00";
        return cl;
    }
    // Starts a level and says whether its unlock moment opened.
    bool levelShowsMoment(int level) {
        EXPECT_EQ(SimPlayer::run(sim, "level " + std::to_string(level) + "\nwait 2"), "");
        return unlockOpen(sim.state());
    }
    std::ostringstream out, err;
    Simulator sim;
};

}  // namespace

// Hint's moment on level 5 and undo's on level 10, once each: not on the same
// level again, not on other levels, and not after the game starts again, even
// when it was closed on the open pop-up.
TEST(UnlockMoment, ShowsOncePerBoosterAndNeverAfterARestart) {
    TempFolder folder;
    const auto prefs = folder / "prefs.sqlite";
    {
        GameRun run(prefs);
        EXPECT_FALSE(run.levelShowsMoment(4));
        ASSERT_TRUE(run.levelShowsMoment(5));
        const auto open = run.sim.state();
        // The clock waits while it is open.
        ASSERT_EQ(SimPlayer::run(run.sim, "wait 3"), "");
        EXPECT_EQ(run.sim.state()["timer"], open["timer"]);
        ASSERT_EQ(SimPlayer::run(run.sim, std::string("click ") + Ok + "\nwait 2.2"), "");
        EXPECT_FALSE(unlockOpen(run.sim.state()));
        EXPECT_LT(run.sim.state()["timer"].get<int>(), open["timer"].get<int>());
        EXPECT_FALSE(run.levelShowsMoment(5));
        EXPECT_FALSE(run.levelShowsMoment(6));
        // Undo's moment: the game ends with it open.
        ASSERT_TRUE(run.levelShowsMoment(10));
    }
    GameRun again(prefs);
    EXPECT_FALSE(again.levelShowsMoment(5));
    EXPECT_FALSE(again.levelShowsMoment(10));
}

// The new booster's button glows from its moment until its first use, and
// stays dark after it, restart or not.
TEST(UnlockMoment, TheButtonGlowsUntilTheBoosterIsFirstUsed) {
    TempFolder folder;
    const auto prefs = folder / "prefs.sqlite";
    auto glowing = [](Simulator& sim) { return sim.state()["unlockGlow"]; };
    {
        GameRun run(prefs);
        ASSERT_TRUE(run.levelShowsMoment(5));
        // Back closes it as its button does, and the clock goes on.
        const int held = run.sim.state()["timer"].get<int>();
        ASSERT_EQ(SimPlayer::run(run.sim, "key escape\nwait 2.2"), "");
        EXPECT_FALSE(unlockOpen(run.sim.state()));
        EXPECT_LT(run.sim.state()["timer"].get<int>(), held);
        EXPECT_EQ(glowing(run.sim), nlohmann::json::array({"hint"}));
        ASSERT_EQ(SimPlayer::run(run.sim, "level 6\nwait 3"), "");
        EXPECT_EQ(glowing(run.sim), nlohmann::json::array({"hint"}));
        ASSERT_EQ(SimPlayer::run(run.sim, "hint\nwait 1"), "");
        EXPECT_EQ(glowing(run.sim), nlohmann::json::array());
    }
    GameRun again(prefs);
    ASSERT_EQ(SimPlayer::run(again.sim, "level 6\nwait 3"), "");
    EXPECT_EQ(glowing(again.sim), nlohmann::json::array());
}
