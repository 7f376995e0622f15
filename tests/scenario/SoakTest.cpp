#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "app/Simulator.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "scenario/BoardCheck.h"

using namespace game;

namespace {

// Runs one simulator command line, failing the test on a refused command.
void run(Simulator& sim, const std::string& line) {
    std::string error;
    auto command = SimScript::parseLine(line, 1, error);
    ASSERT_TRUE(command) << error;
    ASSERT_TRUE(sim.execute(*command, error)) << line << ": " << error;
}

// After every step, the board's invariants (BoardCheck.h).
void checkBoard(const std::vector<CubeDesp*>& built, const std::vector<int>& builtTypes,
                const std::string& where) {
    ASSERT_EQ(boardFault(built, builtTypes), "") << where;
}

}  // namespace

// Two hundred levels with random taps, hints and undos under fixed seeds.
TEST(Soak, TwoHundredLevelsLoseNoCubeAndMergeOnlyTriples) {
    engine::LogCapture log;
    engine::Log::setEchoEnabled(false);
    std::ostringstream out, err;
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 11;
    cl.clock = "2026-12-23 10:00:00";
    Simulator sim(cl, out, err);
    std::mt19937 random(2026);
    run(sim, "wait 3");
    // Boosters for everyone: the soak uses them freely.
    run(sim, "pref set hint_count int 100000");
    run(sim, "pref set froze_count int 100000");

    int levelsPlayed = 0, wins = 0, fullTrays = 0;
    for (int round = 0; levelsPlayed < 200; ++round) {
        for (int level = 2; level <= 36 && levelsPlayed < 200; ++level, ++levelsPlayed) {
            std::string where =
                "level " + std::to_string(level) + " round " + std::to_string(round);
            run(sim, "level " + std::to_string(level));
            GameManager& gm = *GameManager::Instance;
            std::vector<CubeDesp*> built = gm.allCubes;
            std::vector<int> types;
            for (CubeDesp* cube : built)
                types.push_back(cube->cubeType);
            run(sim, "wait 2.5");
            for (int step = 0; step < 400 && !gm.success && !gm.gameOver; ++step) {
                int action = std::uniform_int_distribution<int>(0, 19)(random);
                if (action == 0) {
                    run(sim, "hint");
                } else if (action == 1) {
                    run(sim, "undo");
                } else if (!gm.allCubes.empty()) {
                    // Tap a random cube still in the shape; most often one that
                    // shows and matches a picture in the tray, as a player would.
                    CubeDesp* pick = gm.allCubes[std::uniform_int_distribution<size_t>(
                        0, gm.allCubes.size() - 1)(random)];
                    if (action < 17) {
                        int wanted = gm.cubesInSlots.empty() || action < 6
                                         ? pick->cubeType
                                         : gm.cubesInSlots.back()->cubeType;
                        for (CubeDesp* cube : gm.allCubes)
                            if (cube->cubeType == wanted && cube->Visible()) {
                                pick = cube;
                                break;
                            }
                    }
                    int id = static_cast<int>(std::find(built.begin(), built.end(), pick) -
                                              built.begin());
                    run(sim, "tap " + std::to_string(id));
                }
                int frames = std::uniform_int_distribution<int>(0, 24)(random);
                run(sim, "frames " + std::to_string(frames));
                checkBoard(built, types, where + " step " + std::to_string(step));
                if (HasFatalFailure()) return;
            }
            run(sim, "wait 1");
            checkBoard(built, types, where + " end");
            if (HasFatalFailure()) return;
            wins += gm.success;
            fullTrays += gm.gameOver;
        }
    }
    engine::Log::setEchoEnabled(true);
    // The only error the game may write while the soak taps at random is the
    // refused tap while a triple still holds every slot.
    for (auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Warning) {
            EXPECT_EQ(line.text, "add cube ") << engine::logLevelName(line.level);
        }
    }
    EXPECT_EQ(levelsPlayed, 200);
    EXPECT_GT(wins, 0);
    EXPECT_GT(fullTrays, 0);
}
