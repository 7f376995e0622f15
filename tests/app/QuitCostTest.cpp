#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/PrefsDump.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "engine/prefs/TempFolder.h"

using game::CommandLine;
using game::Simulator;

namespace {

// How a run reaches the moment the app quits, and what that quit must cost.
struct QuitCase {
    std::string name;
    // Player values before the game starts.
    std::string setup;
    // Played from the home screen, before the quit.
    std::string play;
    // Then win the level that play started, or tap until the tray is full.
    enum class Then { Nothing, Win, FillTray } then = Then::Nothing;
    // End with a "quit" command (followed by a line that must not run), or
    // let the script run out.
    bool quitCommand = false;
    bool lifeTaken = false;
    bool stampWritten = false;
};

// Plays a case on a real prefs file, reads every stored row just before the
// quit and again once the run is over: the quit may change nothing but the
// life it takes and, when the lives were full, the stamp of that moment.
void checkQuit(const QuitCase& c) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::filesystem::path prefs = folder / "prefs.sqlite";
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.prefsFile = prefs.string();
    cl.seed = 3;
    cl.clock = "2026-06-01 12:00:00";
    std::ostringstream out, err;

    PrefsDump::Rows before;
    std::string now;
    {
        Simulator sim(cl, out, err);
        ASSERT_EQ(SimPlayer::run(sim, c.setup + "\nads unready\nwait 3\n" + c.play), "");
        if (c.then == QuitCase::Then::Win) {
            ASSERT_TRUE(SimPlayer::winLevel(sim));
        }
        if (c.then == QuitCase::Then::FillTray) {
            std::mt19937 random(1);
            for (int taps = 0; taps < 50 && !sim.state()["flags"]["gameOver"].get<bool>(); ++taps) {
                auto cube = SimPlayer::randomPick(sim.state(), random);
                ASSERT_TRUE(cube) << "the level ended before the tray was full";
                ASSERT_EQ(SimPlayer::run(sim, "tap " + std::to_string(*cube) + "\nwait 0.7"), "");
            }
            ASSERT_TRUE(sim.state()["flags"]["gameOver"].get<bool>());
        }
        ASSERT_EQ(SimPlayer::run(sim, "wait 1"), "");
        before = PrefsDump::read(prefs);
        now = sim.game().clock->localNow().toString();
        std::istringstream ending(c.quitCommand ? "quit\npref set game_coins_count int 999\n" : "");
        EXPECT_EQ(sim.run(ending), 0) << err.str();
        EXPECT_TRUE(sim.hasQuit());
    }

    PrefsDump::Rows expected = before;
    if (c.lifeTaken) {
        int lives = before.count("currlifes") ? std::stoi(before["currlifes"].substr(4)) : 5;
        expected["currlifes"] = "int " + std::to_string(lives - 1);
    }
    if (c.stampWritten) expected["last_deduct_life"] = "string " + now;
    PrefsDump::Rows after = PrefsDump::read(prefs);
    EXPECT_EQ(after, expected) << PrefsDump::difference(after, expected);
}

}  // namespace

// Closing the app in the middle of a level costs one life, as leaving it
// would; a full stock also starts the regeneration clock at that moment. With
// no level on the board, or unlimited lives, quitting costs nothing.
TEST(QuitCost, QuittingCostsALifeOnlyInTheMiddleOfALevel) {
    const std::string midLevel = "level 5\nwait 3\nhint\nwait 1";
    using Then = QuitCase::Then;
    for (const QuitCase& c : std::vector<QuitCase>{
             {"mid-level with full lives, script runs out", "", midLevel, Then::Nothing, false,
              true, true},
             {"mid-level with three lives, quit command",
              "pref set currlifes int 3\npref set last_deduct_life string \"2026-06-01 11:50:00\"",
              midLevel, Then::Nothing, true, true, false},
             {"last life", "pref set currlifes int 1", midLevel, Then::Nothing, true, true, false},
             {"tray full, revive offer open", "", "level 5\nwait 3", Then::FillTray, false, true,
              true},
             {"unlimited lives", "pref set unlimit_lifes_timestamp string \"2026-06-02 12:00:00\"",
              midLevel, Then::Nothing, true, false, false},
             {"home screen", "", "", Then::Nothing, true, false, false},
             {"after a win", "", "level 2\nwait 3", Then::Win, false, false, false},
         })
        checkQuit(c);
}
