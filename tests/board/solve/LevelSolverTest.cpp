#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardTestKit.h"
#include "board/solve/LevelSolver.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace {

using game::LevelSolver;
using game::Strategy;
using Cell = std::array<int, 3>;

// A hand-made shape with a picture on every cube, written where the level
// build reads shapes. Level 1 shows the pictures of its shape file as they
// stand, so nothing is dealt at random: only the board's shuffles and the
// random player draw.
struct HandMadeLevel {
    std::vector<std::pair<Cell, int>> cubes;

    void add(Cell cell, int picture) { cubes.push_back({cell, picture}); }
    // Every cell of a 3 x 3 x length rod not named yet, in x, y, z order,
    // three at a time to pictures numbered from firstPicture.
    void fillRod(int length, int firstPicture) {
        int n = 0;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                for (int z = 0; z < length; ++z) {
                    Cell cell{x, y, z};
                    bool named = false;
                    for (auto& [c, p] : cubes)
                        named = named || c == cell;
                    if (!named) add(cell, firstPicture + n++ / 3);
                }
    }
    std::string text() const {
        std::ostringstream out;
        for (auto& [c, p] : cubes)
            out << c[0] << "," << c[1] << "," << c[2] << ",1_" << (p + 1) << "\n";
        return out.str();
    }
};

// The cells along the four corner lines of a rod, z first: taking them
// opens no view onto the rod's core.
std::vector<Cell> cornerLines(int length) {
    std::vector<Cell> cells;
    for (int z = 0; z < length; ++z)
        for (int x : {0, 2})
            for (int y : {0, 2})
                cells.push_back({x, y, z});
    return cells;
}

class LevelSolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoEnabled(false);
        // A folder of its own: tests run side by side in several processes.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("level_solver_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "map");
        engine::Resources::setRoot(folder);
        levels.sets = {{"A", boardtest::sheetPictures(1, 40)}};
    }
    void TearDown() override {
        engine::Resources::setRoot({});
        std::filesystem::remove_all(folder);
        engine::Log::setEchoEnabled(true);
    }

    // The hand-made level as level 1, with `seconds` a triple on its clock.
    void use(const HandMadeLevel& shape, float seconds) {
        std::ofstream(folder / "map" / "hand made") << shape.text();
        game::Level lv;
        lv.level = 1;
        lv.time = seconds;
        lv.shapeId = "hand made";
        lv.itemset = "A_1";
        lv.rate = 1.0f;
        lv.tighten = "0";
        levels.levels = {lv};
    }
    LevelSolver::Result play(Strategy strategy, std::uint64_t seed) {
        LevelSolver solver(levels);
        LevelSolver::Game game;
        game.strategy = strategy;
        game.seed = seed;
        return solver.play(game);
    }

    std::filesystem::path folder;
    boardtest::MemoryLevels levels;
};

// Nine cubes of three pictures on a flat wall, every one in sight: each
// player wins with a clock of 20 s a triple, and none in 1 s a triple,
// since nine taps take 9 s of thinking (or, for the human model, finding).
TEST_F(LevelSolverTest, NoStrategyWinsALevelWhoseClockIsTooShort) {
    HandMadeLevel wall;
    for (int i = 0; i < 9; ++i)
        wall.add({i % 3, i / 3, 0}, i / 3);
    for (float seconds : {20.0f, 1.0f})
        for (Strategy strategy : game::allStrategies()) {
            use(wall, seconds);
            LevelSolver::Result r = play(strategy, 1);
            SCOPED_TRACE(std::string(game::strategyName(strategy)) + " " + std::to_string(seconds));
            EXPECT_EQ(r.cubes, 9);
            EXPECT_EQ(r.levelSeconds, static_cast<int>(3 * seconds));
            if (seconds > 1) {
                EXPECT_TRUE(r.won());
                EXPECT_EQ(r.taps, 9);
                EXPECT_GT(r.timeLeft, 30.0f);
            } else {
                EXPECT_EQ(r.end, LevelSolver::End::OutOfTime);
                EXPECT_LT(r.taps, 9);
            }
        }
}

// A 3 x 3 x 5 rod whose core hides the third cube of each of the first
// three pictures (the others all show): the tray-state player takes two of
// the first, two of the second and one of the third, and with five cubes and
// nothing in sight to finish them the board shuffles. That player wins only
// after that shuffle, whatever the seed; the lookahead, which finishes the
// pictures that show first, needs none.
TEST_F(LevelSolverTest, TheTrayStatePlayerWinsOnlyAfterTheBoardShuffles) {
    HandMadeLevel rod;
    std::vector<Cell> corners = cornerLines(5);
    for (int picture = 0; picture < 3; ++picture) {
        rod.add(corners[2 * picture], picture);
        rod.add(corners[2 * picture + 1], picture);
    }
    for (int picture = 0; picture < 3; ++picture)
        rod.add({1, 1, 1 + picture}, picture);
    rod.fillRod(5, 3);
    use(rod, 20);
    for (std::uint64_t seed : {1, 2, 3}) {
        LevelSolver::Result greedy = play(Strategy::Greedy, seed);
        EXPECT_TRUE(greedy.won()) << seed;
        EXPECT_GE(greedy.shuffles, 1) << seed;
        LevelSolver::Result lookahead = play(Strategy::Lookahead, seed);
        EXPECT_TRUE(lookahead.won()) << seed;
        EXPECT_EQ(lookahead.shuffles, 0) << seed;
    }
}

// A 3 x 3 x 7 rod laid as a trap for a player that only looks at its tray.
// Its core holds, from one end: the second B, then C, the third A, C, the
// third B; all else shows. The tray-state player takes A, A, then B and C
// (whose other cubes are buried), then the first N, which uncovers the second
// B; it adds that B, and with six cubes in the tray the N it adds next is the
// seventh: out of space, before the board ever shuffles. The lookahead
// starts with N, whose three cubes show, and wins; the random player never.
TEST_F(LevelSolverTest, OnlyTheLookaheadWinsTheTrap) {
    enum { A, B, C, N };
    HandMadeLevel rod;
    std::vector<Cell> corners = cornerLines(7);
    rod.add(corners[0], A);
    rod.add(corners[1], A);
    rod.add({1, 1, 3}, A);
    rod.add(corners[2], B);
    rod.add({1, 1, 1}, B);
    rod.add({1, 1, 5}, B);
    rod.add(corners[3], C);
    rod.add({1, 1, 2}, C);
    rod.add({1, 1, 4}, C);
    // The first N lies against the second B.
    rod.add({0, 1, 1}, N);
    rod.add(corners[4], N);
    rod.add(corners[5], N);
    rod.fillRod(7, 4);
    use(rod, 20);
    for (std::uint64_t seed : {1, 2, 3}) {
        LevelSolver::Result greedy = play(Strategy::Greedy, seed);
        EXPECT_EQ(greedy.end, LevelSolver::End::OutOfSpace) << seed;
        EXPECT_EQ(greedy.taps, 7) << seed;
        EXPECT_EQ(greedy.shuffles, 0) << seed;
        EXPECT_TRUE(play(Strategy::Lookahead, seed).won()) << seed;
    }
    for (std::uint64_t seed = 1; seed <= 10; ++seed)
        EXPECT_FALSE(play(Strategy::Random, seed).won()) << seed;
}

// Two modelled people on one level: each seed draws its own player, so the
// taps come at other times, but the board is the same and keeps the same
// rules for both: the same cubes and clock, every cube tapped and merged.
TEST_F(LevelSolverTest, TheHumanModelDrawsAPlayerASeedOnTheSameBoard) {
    HandMadeLevel wall;
    for (int i = 0; i < 9; ++i)
        wall.add({i % 3, i / 3, 0}, i / 3);
    use(wall, 20);
    LevelSolver::Result first = play(Strategy::Human, 1);
    LevelSolver::Result second = play(Strategy::Human, 2);
    for (const LevelSolver::Result& r : {first, second}) {
        EXPECT_TRUE(r.won());
        EXPECT_EQ(r.cubes, 9);
        EXPECT_EQ(r.levelSeconds, 60);
        EXPECT_EQ(r.cleared, 9);
        EXPECT_GE(r.taps, 9);
        EXPECT_LE(r.trayPeak, 7);
        EXPECT_GT(r.picturePixels, 20.0f);
        // A few hundred milliseconds at the least, a few seconds at the most.
        EXPECT_GT(r.meanFindSeconds, 0.3f);
        EXPECT_LT(r.meanFindSeconds, 3.0f);
    }
    EXPECT_EQ(first.picturePixels, second.picturePixels);
    EXPECT_NE(first.firstFindSeconds, second.firstFindSeconds);
    EXPECT_NE(first.meanFindSeconds, second.meanFindSeconds);
    EXPECT_NE(first.playedSeconds, second.playedSeconds);
    // The same seed is the same person.
    EXPECT_EQ(play(Strategy::Human, 1).meanFindSeconds, first.meanFindSeconds);
}

}  // namespace
