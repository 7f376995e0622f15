/*
 * Checks how the remaining cubes close up after a triple has left the shape. The first test turns
 * a level's tighten word into directions, the second runs single passes on hand-placed cells, and
 * the last two start the whole process by putting three cubes of a kind into the tray. A pass
 * works on two positions: posInMap takes the new cell at once, while the node travels there over
 * the following frames. Until the moves and any closing pause are over, isTightening stays set.
 */
#include <gtest/gtest.h>

#include "TrayFixture.h"
#include "board/ObjectPool.h"
#include "engine/core/Log.h"

using boardtest::TrayFixture;
using game::CubeDesp;
using V = std::vector<glm::vec3>;

namespace {

struct Tightening : TrayFixture {
    // Keeps the first cubes of the board on these cells and parks the rest.
    void place(const V& cells) {
        // Must not ask for more cells than the board has cubes, as growing the list would add null
        // pointers.
        gm->allCubes.resize(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            gm->allCubes[i]->posInMap = cells[i];
            gm->allCubes[i]->node()->setLocalPosition(cells[i]);
        }
        // shape still lists the whole board after allCubes was cut, so the cubes dropped above can
        // be reached here.
        for (size_t i = cells.size(); i < shape.size(); ++i)
            shape[i]->Destroy(game::ObjectPool::Instance->node());
    }
    V cells() const {
        V out;
        for (const CubeDesp* cube : gm->allCubes)
            out.push_back(cube->posInMap);
        return out;
    }
    CubeDesp* at(const glm::vec3& cell) {
        // Exact comparison works because the cells used here are whole or half numbers, which a
        // float holds without rounding.
        for (CubeDesp* cube : gm->allCubes)
            if (cube->posInMap == cell) return cube;
        // This marks the test as failed but does not stop it, so the caller still receives null.
        ADD_FAILURE() << "no cube at " << cell.x << "," << cell.y << "," << cell.z;
        return nullptr;
    }
};

}  // namespace

// One letter gives one direction scaled by the number, so x_-2 is (-2,0,0). Two letters name a
// plane and give both unit directions along the axis left out, whatever the number: yz_4 is +x and
// -x. The letters must be lower case and in x, y, z order.
TEST_F(Tightening, LevelWordsBecomeDirections) {
    struct Case {
        const char* tighten;
        V dirs;
        bool error;
    };
    const V xyz = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Case cases[] = {
        {"0", {}, false},
        {"x_-2", {{-2, 0, 0}}, false},
        {"x_0", {{0, 0, 0}}, false},
        {"y_3", {{0, 3, 0}}, false},
        {"z_-1", {{0, 0, -1}}, false},
        {"yz_4", {{1, 0, 0}, {-1, 0, 0}}, false},
        {"xz_1", {{0, 1, 0}, {0, -1, 0}}, false},
        {"xy_-1", {{0, 0, 1}, {0, 0, -1}}, false},
        {"xyz_9", xyz, false},
        {"Y_1", {}, true},
        {"zx_1", {}, true},
        {"x", {}, true},
        {"x_a", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tighten);
        // A leftover direction shows that each word replaces the old list, even when the word is
        // refused.
        gm->moveDirs = {{5, 5, 5}};
        engine::LogCapture log;
        gm->initMoveDirs(c.tighten);
        EXPECT_EQ(gm->moveDirs, c.dirs);
        EXPECT_EQ(log.contains(engine::LogLevel::Error, "your direction config is not right"),
                  c.error);
    }
}

// A plane pass moves the cubes lying before the middle along its direction and leaves those beyond
// it. With a cube at coordinate 0 on any line, the row closes up to 0; with none, it stops half a
// cell short, so -1 and -2 become -0.5 and -1.5. A margin pass takes only the axis and sign from
// its direction and stacks each line against that face: with max_x 2, cubes at -2 and 0 go to 1
// and 2.
TEST_F(Tightening, PassesPressLinesAgainstTheMiddleOrAFace) {
    struct Case {
        const char* name;
        bool plane;
        glm::vec3 dir;
        V before, after;
        bool moves;
        float length;
    };
    const Case cases[] = {
        {"plane +x, middle taken elsewhere",
         true,
         {1, 0, 0},
         {{-1, 0, 0}, {-3, 0, 0}, {0, 5, 5}},
         {{0, 0, 0}, {-1, 0, 0}, {0, 5, 5}},
         true,
         0.2f},
        {"plane +x, middle emptied",
         true,
         {1, 0, 0},
         {{-1, 0, 0}, {-2, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         {{-0.5f, 0, 0}, {-1.5f, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         true,
         0.2f},
        {"plane -x after it",
         true,
         {-1, 0, 0},
         {{-0.5f, 0, 0}, {-1.5f, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         {{-0.5f, 0, 0}, {-1.5f, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}},
         true,
         0.2f},
        {"plane -x, nothing beyond the middle",
         true,
         {-1, 0, 0},
         {{-1, 0, 0}, {0, 0, 0}},
         {{-1, 0, 0}, {0, 0, 0}},
         false,
         0},
        {"plane +x, already closed",
         true,
         {1, 0, 0},
         {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
         {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
         false,
         0.2f},
        {"plane +y, lines kept apart",
         true,
         {0, 1, 0},
         {{0, -2, 0}, {1, -3, 0}, {1, -1, 0}, {0, 0, 1}},
         {{0, 0, 0}, {1, -1, 0}, {1, 0, 0}, {0, 0, 1}},
         true,
         0.2f},
        {"margin +3 on x to max_x 2",
         false,
         {3, 0, 0},
         {{-2, 0, 0}, {0, 0, 0}},
         {{1, 0, 0}, {2, 0, 0}},
         true,
         0.2f},
        {"margin -1 on z to min_z -1.5",
         false,
         {0, 0, -1},
         {{0, 0, -0.5f}, {0, 0, 1.5f}},
         {{0, 0, -1.5f}, {0, 0, -0.5f}},
         true,
         0.2f},
        {"margin -1 on x, face already reached",
         false,
         {-1, 0, 0},
         {{-2, 0, 0}, {-1, 0, 0}, {-2, 1, 0}},
         {{-2, 0, 0}, {-1, 0, 0}, {-2, 1, 0}},
         false,
         0},
        {"margin of n = 0", false, {0, 0, 0}, {{1, 0, 0}}, {{1, 0, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play("3_3_3");
        place(c.before);
        gm->min_x = -2;
        gm->max_x = 2;
        gm->min_z = -1.5f;
        // Set beforehand so that a pass which moves no cube has to clear it. The length alone does
        // not tell: the already closed case lasts 0.2 s without a move.
        gm->isTightening = true;
        engine::Sequence& passes = c.plane ? gm->moveToPlane(c.dir) : gm->moveToMargin(c.dir);
        EXPECT_EQ(cells(), c.after);
        EXPECT_EQ(gm->isTightening, c.moves);
        EXPECT_NEAR(passes.duration(), c.length, 1e-6);
        // Longer than the 0.2 s of a pass, so each node must have reached its cell.
        run(0.25f);
        for (const CubeDesp* cube : gm->allCubes)
            EXPECT_LT(glm::distance(cube->node()->localPosition(), cube->posInMap), 1e-5f);
    }
}

TEST_F(Tightening, OnlyTheThirdOfAKindClosesTheRowsAgainstTheFace) {
    // Seven columns of three; the middle column is A. "x_-1": rows close up
    // toward the smallest x.
    play("7_3_1", "x_-1");
    // Cubes are built with x outermost, then y, so column 3 of height 3 holds indices 9 to 11.
    std::string letters(21, 'Z');
    for (int y = 0; y < 3; ++y)
        letters[3 * 3 + y] = 'A';
    setTypes(letters);
    // A type of its own for each other cube leaves A as the only kind with three. Types 100 to 120
    // do not read as 'A' when letter() narrows them to a char.
    for (size_t i = 0; i < shape.size(); ++i)
        if (letters[i] == 'Z') shape[i]->cubeType = 100 + static_cast<int>(i);
    CubeDesp* right = at({1, 0, 0});
    // Taken before the first tap, because inShape('A') finds a different cube once this one has
    // left.
    glm::vec3 hole = inShape('A')->posInMap;

    tap(inShape('A'));
    tap(inShape('A'));
    EXPECT_FALSE(gm->isTightening);
    EXPECT_FALSE(gm->posHasHold(hole));
    EXPECT_EQ(right->posInMap, glm::vec3(1, 0, 0));

    tap(inShape('A'));
    EXPECT_TRUE(gm->isTightening);
    EXPECT_EQ(right->posInMap, glm::vec3(0, 0, 0));
    EXPECT_EQ(at({-3, 0, 0})->posInMap, glm::vec3(-3, 0, 0));
    // The cube from the next column has taken over the cell that the first A left.
    EXPECT_TRUE(gm->posHasHold(hole));
    EXPECT_FALSE(gm->cubeHasHold(right));
    // Taps wait for the 0.2 s of moves.
    run(0.15f);
    EXPECT_TRUE(gm->isTightening);
    // With the 0.15 s before, this completes the 0.2 s of moves.
    run(0.05f);
    EXPECT_FALSE(gm->isTightening);
    EXPECT_LT(glm::distance(right->node()->localPosition(), glm::vec3(0)), 1e-5f);
}

TEST_F(Tightening, ThreeAxesStaggerTheirPairsAndEndAfterPointEightSeconds) {
    // 63 cubes on half cells; three holes at z = 0.5 leave gaps that only the
    // -z pass closes.
    play("4_4_4", "xyz_1");
    for (size_t i = 0; i < shape.size(); ++i)
        shape[i]->cubeType = 100 + static_cast<int>(i);
    // Each hole lies at the outer end of its x and y lines, so nothing there can move in. Along z
    // it is the inner cell, with a cube at 1.5 behind it that moves to 0.5.
    const V holes = {{1.5f, -1.5f, 0.5f}, {-1.5f, 1.5f, 0.5f}, {-1.5f, -1.5f, 0.5f}};
    CubeDesp* behind = at({1.5f, -1.5f, 1.5f});
    V before = cells();
    for (const glm::vec3& hole : holes)
        at(hole)->cubeType = 1;
    for (const glm::vec3& hole : holes)
        gm->AddCubeToSlot(at(hole));

    EXPECT_TRUE(gm->isTightening);
    EXPECT_EQ(behind->posInMap, glm::vec3(1.5f, -1.5f, 0.5f));
    // No frame has run since the third cube went in, so a cube whose cell and node differ is one
    // with a move still to come.
    int moved = 0;
    for (size_t i = 0; i < gm->allCubes.size(); ++i)
        if (gm->allCubes[i]->posInMap != gm->allCubes[i]->node()->localPosition()) ++moved;
    EXPECT_EQ(moved, 3);

    // The z pair starts at 0.4 s and moves for 0.2 s; a 0.2 s pause follows.
    run(0.38f);
    EXPECT_FLOAT_EQ(behind->node()->localPosition().z, 1.5f);
    run(0.24f);
    EXPECT_NEAR(behind->node()->localPosition().z, 0.5f, 1e-5);
    run(0.15f);
    EXPECT_TRUE(gm->isTightening);
    // 0.38 + 0.24 + 0.15 = 0.77 s was still inside the 0.8 s; this step passes the end.
    run(0.05f);
    EXPECT_FALSE(gm->isTightening);
}
