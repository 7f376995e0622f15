#include <gtest/gtest.h>

#include "BoardTestKit.h"
#include "board/CubeDesp.h"
#include "engine/core/Node.h"

using game::CubeDesp;

TEST(CubeDesp, TextureOffsetsCountRowsFromTheTop) {
    EXPECT_EQ(CubeDesp::getTextureOffset(1), glm::vec2(0, 0.875f));
    EXPECT_EQ(CubeDesp::getTextureOffset(8), glm::vec2(0.875f, 0.875f));
    EXPECT_EQ(CubeDesp::getTextureOffset(9), glm::vec2(0, 0.75f));
    EXPECT_EQ(CubeDesp::getTextureOffset(64), glm::vec2(0.875f, 0));
}

TEST(CubeDesp, ButterfliesAreCells45To54OfSheet5) {
    struct Case {
        int sheet, cell;
        bool butterfly;
    };
    for (Case c : {Case{5, 44, false}, Case{5, 45, true}, Case{5, 54, true}, Case{5, 55, false},
                   Case{4, 50, false}}) {
        boardtest::RecordingAnimator animator;
        game::NoColliders physics;
        auto node = CubeDesp::makeCubeNode(&animator, &physics);
        auto* cube = node->getComponent<CubeDesp>();
        cube->SetData({1, 2, 3}, c.cell, c.sheet, nullptr);
        EXPECT_EQ(cube->isButterfly, c.butterfly) << c.sheet << "_" << c.cell;
        EXPECT_EQ(cube->cubeType, c.cell * 1000000 + c.sheet);
    }
}

TEST(CubeDesp, SetDataTakesItsOwnCopyOfTheSheetMaterial) {
    boardtest::RecordingAnimator animator;
    game::NoColliders physics;
    auto node = CubeDesp::makeCubeNode(&animator, &physics);
    EXPECT_EQ(node->layer, game::CubeLayer);
    node->setLocalEulerAngles({10, 20, 30});
    game::CubeMaterial sheet3;
    sheet3.sheet = 3;
    sheet3.color = {0.5f, 0.5f, 0.5f, 1};
    auto* cube = node->getComponent<CubeDesp>();
    cube->SetData({0.5f, -1, 2}, 9, 3, &sheet3);
    EXPECT_EQ(cube->posInMap, glm::vec3(0.5f, -1, 2));
    EXPECT_EQ(node->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(cube->material.sheet, 3);
    EXPECT_EQ(cube->material.mainTexOffset, glm::vec2(0, 0.75f));
    EXPECT_EQ(sheet3.mainTexOffset, glm::vec2(0, 0));
}

TEST(CubeDesp, SelectionPulsesUntilUnselected) {
    boardtest::RecordingAnimator animator;
    game::NoColliders physics;
    auto node = CubeDesp::makeCubeNode(&animator, &physics);
    auto* cube = node->getComponent<CubeDesp>();
    std::string id = "select ani" + std::to_string(node->instanceId());

    // Never selected: only the colour goes back.
    cube->material.color = {0, 0, 1, 1};
    cube->SetUnselect();
    EXPECT_EQ(cube->material.color, cube->lightColor);

    cube->SetSelect();
    EXPECT_EQ(cube->material.color, glm::vec4(0, 1, 0, 1));
    const game::TweenSequence* pulse = animator.find(id);
    ASSERT_NE(pulse, nullptr);
    ASSERT_EQ(pulse->steps.size(), 2u);
    EXPECT_EQ(pulse->steps[1].at, 0.8f);
    EXPECT_EQ(pulse->steps[1].duration, 0.8f);
    pulse->steps[0].apply(0.5f);
    EXPECT_EQ(cube->material.color, glm::vec4(0.5f, 1, 0.5f, 1));
    animator.finish(0);  // ends green and starts again
    EXPECT_EQ(cube->material.color, glm::vec4(0, 1, 0, 1));
    EXPECT_NE(animator.find(id), nullptr);

    cube->SetUnselect();
    EXPECT_EQ(animator.find(id), nullptr);
    EXPECT_EQ(cube->material.color, cube->lightColor);
}

TEST(CubeDesp, DestroyParksTheCubeUnderTheNewParent) {
    boardtest::RecordingAnimator animator;
    game::NoColliders physics;
    engine::Node root("root");
    engine::Node* shape = root.createChild("shape");
    shape->setLocalScale(2.0f);
    engine::Node* pool = root.createChild("pool");
    engine::Node* node = shape->adopt(CubeDesp::makeCubeNode(&animator, &physics));
    auto* cube = node->getComponent<CubeDesp>();
    cube->SetData({1, 0, 0}, 3, 1, nullptr);
    cube->isFlying = cube->isMerging = cube->isAjusting = cube->isUsing = true;
    cube->SetSelect();

    cube->Destroy(pool);
    EXPECT_EQ(node->parent(), pool);
    EXPECT_EQ(node->position(), glm::vec3(-9999, 0, 0));
    EXPECT_EQ(node->localScale(), glm::vec3(1));
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(cube->cubeType, -1);
    EXPECT_FALSE(cube->isFlying || cube->isMerging || cube->isAjusting);
    // Free for the next level, with no pulse left running on it.
    EXPECT_FALSE(cube->isUsing);
    EXPECT_TRUE(animator.live.empty());
    EXPECT_EQ(cube->material.color, cube->lightColor);
}
