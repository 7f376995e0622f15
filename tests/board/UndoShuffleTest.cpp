#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

using boardtest::PlayFixture;
using game::CubeDesp;

namespace {

struct UndoShuffle : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        progress.tutor1 = progress.tutor2 = true;
        play(3);
    }
    // The first board cube of each of n different types, in board order.
    std::vector<CubeDesp*> distinctCubes(size_t n) const {
        std::vector<CubeDesp*> picked;
        for (CubeDesp* cube : gm->allCubes) {
            bool seen = std::any_of(picked.begin(), picked.end(),
                                    [cube](CubeDesp* p) { return p->cubeType == cube->cubeType; });
            if (!seen && picked.size() < n) picked.push_back(cube);
        }
        return picked;
    }
    static bool sameCells(std::vector<glm::vec3> a, std::vector<glm::vec3> b) {
        auto less = [](const glm::vec3& p, const glm::vec3& q) {
            return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
        };
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
        return a == b;
    }
    std::vector<glm::vec3> boardCells() const {
        std::vector<glm::vec3> cells;
        for (CubeDesp* cube : gm->allCubes)
            cells.push_back(cube->posInMap);
        return cells;
    }
    int shuffles(const engine::LogCapture& log) const {
        auto lines = log.texts(engine::LogLevel::Debug);
        return static_cast<int>(std::count(lines.begin(), lines.end(), "will shuffle the cubes"));
    }
};

}  // namespace

TEST_F(UndoShuffle, UndoFliesTheLastTappedCubeBackToItsCell) {
    auto picked = distinctCubes(2);
    CubeDesp* a = picked[0];
    CubeDesp* b = picked[1];
    glm::vec3 home = b->posInMap;
    tapIntoTray(a);
    tapIntoTray(b);
    run(0.5f);

    gm->UndoLogic();
    EXPECT_TRUE(gm->isUndoing);
    EXPECT_TRUE(gm->canNotOperator());
    EXPECT_EQ(gm->allCubes.back(), b);
    EXPECT_EQ(gm->cubesInSlots, std::vector<CubeDesp*>{a});
    EXPECT_EQ(gm->waitZoneSlots[1]->CurrCubeHolder(), nullptr);
    ASSERT_EQ(gm->pairs.size(), 1u);
    EXPECT_EQ(gm->pairs[0], std::vector<CubeDesp*>{a});
    EXPECT_EQ(b->node()->parent(), gm->cubesParent);
    // A is still in a slot, so undo stays available.
    EXPECT_TRUE(undoStates.back());
    EXPECT_TRUE(hintStates.back());

    run(0.3f);
    EXPECT_FALSE(gm->isUndoing);
    EXPECT_EQ(b->posInMap, home);
    EXPECT_EQ(b->node()->localPosition(), home);
    EXPECT_EQ(b->node()->localScale(), glm::vec3(1));
    EXPECT_EQ(sounds, std::vector<std::string>{"selected"});
    EXPECT_EQ(gm->placedCubes, std::vector<CubeDesp*>{a});
    // The idle hint is armed again from the end of the undo.
    EXPECT_TRUE(tweens.isTweening("hint sequence"));
}

TEST_F(UndoShuffle, MergedCubesAreSkippedAndNothingUndoableChangesNothing) {
    CubeDesp* a = gm->allCubes.front();
    std::vector<CubeDesp*> triple;
    for (CubeDesp* cube : gm->allCubes)
        if (cube->cubeType == a->cubeType) triple.push_back(cube);
    for (CubeDesp* cube : triple)
        tapIntoTray(cube);
    run(1);
    ASSERT_TRUE(gm->cubesInSlots.empty());
    CubeDesp* b = gm->allCubes.front();
    tapIntoTray(b);
    run(0.5f);

    gm->UndoLogic();
    run(0.3f);
    EXPECT_EQ(gm->allCubes.back(), b);
    // No slot holds a cube any more: undo greys out.
    EXPECT_FALSE(undoStates.back());

    // Only merged cubes are left on the stack: they are dropped, nothing moves.
    size_t board = gm->allCubes.size();
    gm->UndoLogic();
    EXPECT_TRUE(gm->placedCubes.empty());
    EXPECT_FALSE(gm->isUndoing);
    run(0.3f);
    EXPECT_EQ(gm->allCubes.size(), board);
    // The earlier merge's click and pop, then the one undo that moved a cube.
    EXPECT_EQ(sounds, (std::vector<std::string>{"merge click", "merge pop", "selected"}));
}

// While a triple shrinks away its cubes still hold their slots: undo must pass
// over them to the cube tapped before, and never call a merging cube back.
TEST_F(UndoShuffle, UndoDuringAMergeSkipsTheShrinkingCubes) {
    CubeDesp* a = gm->allCubes.front();
    CubeDesp* b = nullptr;
    std::vector<CubeDesp*> triple;
    for (CubeDesp* cube : gm->allCubes) {
        if (cube->cubeType == a->cubeType)
            triple.push_back(cube);
        else if (!b)
            b = cube;
    }
    ASSERT_TRUE(b);
    tapIntoTray(b);
    run(0.3f);
    for (CubeDesp* cube : triple)
        tapIntoTray(cube);
    run(0.3f);  // the third has landed: the three shrink for 0.4 s
    ASSERT_TRUE(triple.back()->isMerging);

    gm->UndoLogic();
    EXPECT_EQ(gm->allCubes.back(), b);
    for (CubeDesp* cube : triple)
        EXPECT_EQ(std::count(gm->allCubes.begin(), gm->allCubes.end(), cube), 0);
    run(1);
    for (CubeDesp* cube : triple)
        EXPECT_EQ(cube->cubeType, -1);  // parked after the merge
    EXPECT_TRUE(gm->cubesInSlots.empty());
}

TEST_F(UndoShuffle, FilledCellSendsTheCubeToTheSearchedFreeCell) {
    // A tightening has put another cube on the tapped cube's cell.
    CubeDesp* b = cubeAt({1, 1, 1});
    CubeDesp* x = cubeAt({-1, -1, -1});
    ASSERT_TRUE(b && x);
    tapIntoTray(b);
    run(0.5f);
    x->posInMap = {1, 1, 1};
    x->node()->setLocalPosition(x->posInMap);
    // Two free cells, in the columns (-1, -1) and (0, 0): the later column wins.
    keepOnly([](CubeDesp* cube) { return cube->posInMap != glm::vec3(0, 0, -1); });
    gm->UndoLogic();
    run(0.3f);
    EXPECT_EQ(b->posInMap, glm::vec3(0, 0, -1));
    EXPECT_EQ(b->node()->localPosition(), glm::vec3(0, 0, -1));

    // Every other cube in one layer of z: no cell is tried, the cube goes to
    // the middle.
    play(3);
    keepOnly([](CubeDesp* cube) { return cube->posInMap.z == -1; });
    b = cubeAt({1, 1, -1});
    x = cubeAt({-1, -1, -1});
    tapIntoTray(b);
    run(0.5f);
    x->posInMap = {1, 1, -1};
    gm->UndoLogic();
    run(0.3f);
    EXPECT_EQ(b->posInMap, glm::vec3(0, 0, 0));

    // The shape moved out to 2e9, where adding one to a float changes
    // nothing: the search still ends, on a cell no other cube holds.
    play(3);
    b = cubeAt({1, 1, 1});
    x = cubeAt({-1, -1, -1});
    tapIntoTray(b);
    run(0.5f);
    for (CubeDesp* cube : gm->allCubes)
        cube->posInMap += glm::vec3(2e9f, 0, 0);
    x->posInMap = b->posInMap;
    gm->UndoLogic();
    run(0.3f);
    EXPECT_FALSE(gm->isUndoing);
    for (CubeDesp* cube : gm->allCubes) {
        if (cube == b) continue;
        EXPECT_NE(cube->posInMap, b->posInMap);
    }
}

TEST_F(UndoShuffle, SpaceReviveSendsTheTappedCubesBackMostRecentFirst) {
    auto picked = distinctCubes(3);
    for (CubeDesp* cube : picked)
        tapIntoTray(cube);
    run(0.5f);
    gm->OnRevive_NoSpace();
    run(0.1f);
    EXPECT_EQ(gm->allCubes.back(), picked[2]);
    EXPECT_EQ(gm->cubesInSlots.size(), 2u);
    run(0.5f);
    ASSERT_TRUE(gm->cubesInSlots.empty());
    EXPECT_EQ(std::vector<CubeDesp*>(gm->allCubes.end() - 3, gm->allCubes.end()),
              (std::vector<CubeDesp*>{picked[2], picked[1], picked[0]}));
}

TEST_F(UndoShuffle, ShuffleTradesCellsAndKeepsTypes) {
    tapIntoTray(gm->allCubes.front());
    run(0.5f);
    CubeDesp* inTray = gm->cubesInSlots.front();
    glm::vec3 trayCell = inTray->posInMap;
    std::map<CubeDesp*, int> types;
    for (CubeDesp* cube : gm->allCubes)
        types[cube] = cube->cubeType;
    std::vector<glm::vec3> before = boardCells();

    engine::LogCapture log;
    gm->shuffleCubes();
    EXPECT_EQ(shuffles(log), 1);
    EXPECT_TRUE(gm->isShuffling);
    // A permutation of the same cells, not the same order.
    EXPECT_TRUE(sameCells(before, boardCells()));
    EXPECT_NE(before, boardCells());
    for (auto [cube, type] : types)
        EXPECT_EQ(cube->cubeType, type);
    EXPECT_EQ(inTray->posInMap, trayCell);

    run(0.25f);
    for (CubeDesp* cube : gm->allCubes)
        EXPECT_EQ(cube->node()->localPosition(), cube->posInMap);
    EXPECT_TRUE(gm->isShuffling);
    run(0.4f);
    EXPECT_TRUE(gm->isShuffling);
    run(0.1f);
    EXPECT_FALSE(gm->isShuffling);
    // The board was not stuck: no second shuffle.
    run(1);
    EXPECT_EQ(shuffles(log), 1);
}

TEST_F(UndoShuffle, OneCubeStaysAndStillTakesSevenTenths) {
    keepOnly([](CubeDesp* cube) { return cube->posInMap == glm::vec3(0, 0, 0); });
    gm->shuffleCubes();
    run(0.65f);
    EXPECT_TRUE(gm->isShuffling);
    run(0.1f);
    EXPECT_FALSE(gm->isShuffling);
    EXPECT_EQ(gm->allCubes.front()->posInMap, glm::vec3(0, 0, 0));
}

TEST_F(UndoShuffle, StuckBoardShufflesAgainUntilItIsNot) {
    // Five tray types that the board no longer holds: stuck after every shuffle.
    auto picked = distinctCubes(5);
    for (CubeDesp* cube : picked)
        tapIntoTray(cube);
    run(0.5f);
    for (CubeDesp* cube : gm->allCubes)
        cube->cubeType += 100;
    engine::LogCapture log;
    gm->shuffleCubes();
    run(2.2f);
    EXPECT_EQ(shuffles(log), 4);
    EXPECT_TRUE(gm->isShuffling);
}

TEST_F(UndoShuffle, TrayCountsFollowTheTrayOrder) {
    auto picked = distinctCubes(3);
    auto byType = boardByType();
    auto& as = byType.at(picked[0]->cubeType);
    auto& bs = byType.at(picked[1]->cubeType);
    auto& cs = byType.at(picked[2]->cubeType);
    // Taps A B A C C: a cube joins its own kind, so the tray reads A A B C C.
    for (CubeDesp* cube : {as[0], bs[0], as[1], cs[0], cs[1]})
        tapIntoTray(cube);
    EXPECT_EQ(gm->findAllTypesInSlots(),
              (std::vector<std::pair<int, int>>{
                  {as[0]->cubeType, 2}, {bs[0]->cubeType, 1}, {cs[0]->cubeType, 2}}));
}
