/*
 * Exercises a single cube component: its cell on the picture sheet, its type number, its selection
 * pulse, its visibility and its return to the pool. The fixture supplies the tween manager and
 * physics world that cubes are built with, and time moves only when a test updates the tweens.
 * Visibility is tested first on a solid block and then on random blobs, where the quick answer is
 * compared with full ray casting.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "board/CubeDesp.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

using game::CubeDesp;

namespace {

// Members are destroyed in reverse order, so root and its cubes go first, while the physics world
// and the tween manager they were given still exist. Keep root last.
struct CubeFixture : ::testing::Test {
    engine::TweenManager tweens;
    engine::NodeTweenGuard guard{tweens};
    engine::PhysicsWorld physics;
    engine::Node root{"root"};

    // The root node owns the cube, so the returned pointer is valid only while that node lives.
    // Root is never moved here, so the position given is also the world position.
    CubeDesp* makeCube(const glm::vec3& at = glm::vec3(0)) {
        engine::Node* node = root.adopt(CubeDesp::makeCubeNode(&tweens, &physics));
        node->setLocalPosition(at);
        return node->getComponent<CubeDesp>();
    }
};

// Tweened colours are compared with a small tolerance, because interpolation need not land on
// exact floats.
bool near(const glm::vec4& a, const glm::vec4& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

const glm::vec4 Green{0, 1, 0, 1};

}  // namespace

// The sheet is a grid of 8 by 8 cells numbered from 1, with v growing upwards. Cell 9 is column 0
// of the second row: u = 0 and v = 1 - 2/8 = 0.75.
TEST(CubeDespCells, TextureOffsetsCountRowsFromTheTop) {
    EXPECT_EQ(CubeDesp::getTextureOffset(1), glm::vec2(0, 0.875f));
    EXPECT_EQ(CubeDesp::getTextureOffset(8), glm::vec2(0.875f, 0.875f));
    EXPECT_EQ(CubeDesp::getTextureOffset(9), glm::vec2(0, 0.75f));
    EXPECT_EQ(CubeDesp::getTextureOffset(64), glm::vec2(0.875f, 0));
}

TEST_F(CubeFixture, ButterfliesAreCells45To54OfSheet5) {
    struct Case {
        int sheet, cell;
        bool butterfly;
    };
    CubeDesp* cube = makeCube();
    // The cases sit on both sides of each end of the range, and the last one has a cell inside the
    // range but on another sheet.
    for (Case c : {Case{5, 44, false}, Case{5, 45, true}, Case{5, 54, true}, Case{5, 55, false},
                   Case{4, 50, false}}) {
        cube->SetData({1, 2, 3}, c.cell, c.sheet, nullptr);
        EXPECT_EQ(cube->isButterfly, c.butterfly) << c.sheet << "_" << c.cell;
        // Cell and sheet are packed into one number: cell 45 of sheet 5 gives 45000005.
        EXPECT_EQ(cube->cubeType, c.cell * 1000000 + c.sheet);
    }
}

TEST_F(CubeFixture, SetDataTakesItsOwnCopyOfTheSheetMaterial) {
    CubeDesp* cube = makeCube();
    EXPECT_EQ(cube->node()->layer, game::CubeLayer);
    cube->node()->setLocalEulerAngles({10, 20, 30});
    game::CubeMaterial sheet3;
    sheet3.sheet = 3;
    sheet3.color = {0.5f, 0.5f, 0.5f, 1};
    cube->SetData({0.5f, -1, 2}, 9, 3, &sheet3);
    EXPECT_EQ(cube->posInMap, glm::vec3(0.5f, -1, 2));
    // This is the identity rotation, as glm takes w first: SetData clears the turn set above.
    EXPECT_EQ(cube->node()->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(cube->material.sheet, 3);
    EXPECT_EQ(cube->material.mainTexOffset, glm::vec2(0, 0.75f));
    // The shared material keeps its offset. Writing the cell into it would change the picture for
    // other users of the same sheet.
    EXPECT_EQ(sheet3.mainTexOffset, glm::vec2(0, 0));
}

TEST_F(CubeFixture, SelectionPulsesUntilUnselected) {
    CubeDesp* cube = makeCube();
    // The instance id makes the tween id differ from cube to cube, so one pulse can be stopped
    // without touching the others.
    std::string id = "select ani" + std::to_string(cube->node()->instanceId());

    // Never selected: only the colour goes back.
    cube->material.color = {0, 0, 1, 1};
    cube->SetUnselect();
    EXPECT_EQ(cube->material.color, cube->lightColor);

    cube->lightColor = {1, 1, 1, 1};
    cube->SetSelect();
    EXPECT_EQ(cube->material.color, Green);
    EXPECT_TRUE(tweens.isTweening(id));
    // Each leg of the pulse lasts 0.8 s, so 0.4 s is half way from green to white: (0.5, 1, 0.5).
    tweens.update(0.4f);
    EXPECT_TRUE(near(cube->material.color, {0.5f, 1, 0.5f, 1}));
    tweens.update(0.4f);
    EXPECT_TRUE(near(cube->material.color, cube->lightColor));
    tweens.update(0.8f);
    EXPECT_TRUE(near(cube->material.color, Green));
    // It starts again by itself.
    for (int i = 0; i < 10; ++i)
        tweens.update(0.1f);
    // One second later the pulse is part-way through another 1.6 s cycle, so the colour has moved
    // off green.
    EXPECT_TRUE(tweens.isTweening(id));
    EXPECT_FALSE(near(cube->material.color, Green));

    cube->SetUnselect();
    EXPECT_FALSE(tweens.isTweening(id));
    EXPECT_EQ(cube->material.color, cube->lightColor);
    // More time passes to show that no leftover tween writes to the colour after the cube is
    // unselected.
    tweens.update(0.5f);
    EXPECT_EQ(cube->material.color, cube->lightColor);
}

TEST_F(CubeFixture, OnlyCubesWithNothingBeyondSomeFaceAreVisible) {
    // A solid 3 x 3 x 3 block.
    std::vector<CubeDesp*> block;
    // The loops put cell (x, y, z) at index 9(x + 1) + 3(y + 1) + (z + 1), so the middle is 13,
    // (-1, 0, 0) is 4 and (0, 0, 1) is 14.
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
                block.push_back(makeCube(glm::vec3(x, y, z)));
    CubeDesp* middle = block[13];
    ASSERT_EQ(middle->node()->position(), glm::vec3(0));
    EXPECT_FALSE(middle->Visible());
    EXPECT_TRUE(block[0]->Visible());   // a corner
    EXPECT_TRUE(block[4]->Visible());   // the middle of the face x = -1
    EXPECT_TRUE(block[14]->Visible());  // the middle of the face z = +1

    // Parked or not, cubes of other layers do not hide anything.
    for (CubeDesp* cube : block)
        cube->node()->layer = 0;
    // Only the middle cube returns to the cube layer; its six neighbours are still in place but no
    // longer count as cover.
    middle->node()->layer = game::CubeLayer;
    EXPECT_TRUE(middle->Visible());
}

TEST_F(CubeFixture, DestroyParksTheCubeUnderTheNewParent) {
    engine::Node* shape = root.createChild("shape");
    // The scaled parent matters: after parking, the cube must have a local scale of 1 and not
    // carry the 2 along.
    shape->setLocalScale(2.0f);
    engine::Node* pool = root.createChild("pool");
    CubeDesp* cube = makeCube();
    cube->node()->setParent(shape, false);
    cube->SetData({1, 0, 0}, 3, 1, nullptr);
    cube->isFlying = cube->isMerging = cube->isAjusting = cube->isUsing = true;
    cube->SetSelect();
    // This tween has an id of its own, so stopping only the selection pulse would not be enough to
    // keep the parked cube still.
    engine::localMoveTo(tweens, *cube->node(), {5, 5, 5}, 1.0f).setId("move");

    cube->Destroy(pool);
    EXPECT_EQ(cube->node()->parent(), pool);
    EXPECT_EQ(cube->node()->position(), glm::vec3(-9999, 0, 0));
    EXPECT_EQ(cube->node()->localScale(), glm::vec3(1));
    EXPECT_TRUE(cube->node()->activeSelf());
    EXPECT_EQ(cube->cubeType, -1);
    EXPECT_FALSE(cube->isFlying || cube->isMerging || cube->isAjusting);
    // Free for the next level, with nothing of this one still moving it.
    EXPECT_FALSE(cube->isUsing);
    tweens.update(0.5f);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_EQ(cube->node()->position(), glm::vec3(-9999, 0, 0));
    EXPECT_EQ(cube->material.color, cube->lightColor);
}

// The quick answer for closed-in cubes never disagrees with casting every ray:
// random blobs under a turned, scaled parent, with holes, cubes nudged off
// their cells or turned, colliders switched off and cubes of other layers.
TEST_F(CubeFixture, ClosedInCubesAreHiddenExactlyWhenTheRaysSaySo) {
    // The fixed seed gives the same blobs on each run, so a failing round can be repeated.
    engine::Random random(17);
    int closedIn = 0, checked = 0;
    for (int round = 0; round < 6; ++round) {
        engine::Node* shape = root.createChild("shape");
        shape->setLocalEulerAngles({-17.6f + round * 9.0f, -47.9f, 18.5f});
        shape->setLocalScale(round % 2 ? 0.7f : 1.0f);
        std::vector<CubeDesp*> cubes;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 5; ++y)
                for (int z = 0; z < 5; ++z) {
                    // About 12 in 100 of the 150 cells stay empty, which opens holes into the
                    // inside.
                    if (random.range(0.0f, 1.0f) < 0.12f) continue;
                    CubeDesp* cube = makeCube();
                    cube->node()->setParent(shape, false);
                    cube->node()->setLocalPosition(glm::vec3(x, y, z) - glm::vec3(2.5f, 2, 2));
                    cubes.push_back(cube);
                }
        for (CubeDesp* cube : cubes) {
            // One roll picks at most one disturbance, by bands: 0.04, for example, falls in the
            // second band and gives the tiny nudge. From 0.1 up, about nine cubes in ten, nothing
            // is changed.
            float roll = random.range(0.0f, 1.0f);
            engine::Node& node = *cube->node();
            if (roll < 0.03f)
                node.setLocalPosition(node.localPosition() + glm::vec3(0.3f, 0, 0));
            else if (roll < 0.05f)
                node.setLocalPosition(node.localPosition() + glm::vec3(0, 2e-6f, 0));
            else if (roll < 0.07f)
                node.setLocalEulerAngles({0, 30, 0});
            else if (roll < 0.09f)
                node.layer = 0;
            else if (roll < 0.1f)
                node.setActive(false);
        }
        for (CubeDesp* cube : cubes) {
            // Inactive cubes are not asked themselves, but the gap they leave still affects their
            // neighbours' answers.
            if (!cube->node()->activeInHierarchy()) continue;
            bool quick = cube->Visible();
            ASSERT_EQ(quick, cube->VisibleByRays()) << "round " << round;
            // Adds one when the cube is hidden; the total later shows that the comparison met
            // enough closed-in cubes to mean something.
            closedIn += !quick;
            ++checked;
        }
        // Removes this blob before the next is built around the same place, where leftover cubes
        // would block its rays.
        root.destroyChild(shape);
    }
    // The blobs have insides, and most cubes are on the outside.
    EXPECT_GT(closedIn, 20);
    EXPECT_GT(checked - closedIn, closedIn);
}
