#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "BoardFixture.h"
#include "board/CubeDesp.h"
#include "board/ShapeRotation.h"

using boardtest::BoardFixture;
using game::CubeDesp;
using game::GestureKind;
using game::ShapeRotation;

namespace {

bool sameTurn(const glm::quat& a, const glm::quat& b, float eps = 1e-4f) {
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < eps;
}

struct RotationInput : BoardFixture {
    glm::vec4 green{0, 1, 0, 1};

    void SetUp() override {
        BoardFixture::SetUp();
        levels.sets = {{"A", boardtest::sheetPictures(1, 30)}};
        game::LevelRecord lv;
        lv.level = 2;
        lv.shapeId = "3_3_1";
        lv.rate = 1;
        lv.itemset = "A_1";
        levels.levels.push_back(lv);
        progress.level = 2;
        progress.tutor1 = progress.tutor2 = true;
        gm->GoToLevel(2);
        finishDrop();
        calls.clear();
    }
    void press(CubeDesp* cube) {
        physics.node = cube ? cube->node() : nullptr;
        gestures.raise(GestureKind::TouchStart, {100, 100});
    }
    // One drag event that moves the finger by delta since the last frame.
    void dragBy(glm::vec2 from, glm::vec2 delta) {
        gestures.raise(GestureKind::TouchDown, from);
        gestures.raise(GestureKind::Drag, from + delta);
    }
};

}  // namespace

TEST(ShapeRotationMaths, SteadyFrameRateGivesASixthOfADegreePerPixel) {
    float dt = 1.0f / 60.0f;
    EXPECT_FLOAT_EQ(ShapeRotation::dragScale(dt, dt), 1.0f / 6.0f);
    EXPECT_NEAR(ShapeRotation::followFactor(dt, dt), 0.2667f, 1e-4);
    // A long frame turns more and follows faster.
    EXPECT_GT(ShapeRotation::dragScale(2 * dt, dt), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(ShapeRotation::smooth(dt, 2 * dt), dt * 1.1f);
    // Blends clamp t and take the shorter way.
    glm::quat a(1, 0, 0, 0);
    glm::quat b = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_TRUE(sameTurn(ShapeRotation::nlerp(a, -b, 2.0f), b));
    EXPECT_TRUE(sameTurn(ShapeRotation::nlerp(a, b, -1.0f), a));
}

TEST_F(RotationInput, SixtyPixelsSidewaysTurnTheInnerShadowByMinusTenDegrees) {
    glm::quat subShadowBefore = gm->cubeSubRoot_shadow->rotation();
    glm::quat subBefore = gm->cubeSubRoot->localRotation();
    glm::quat rootShadowBefore = gm->cubeRoot_shadow->rotation();
    gestures.raise(GestureKind::DragStart, {500, 800});
    dragBy({500, 800}, {60, 0});

    glm::quat turn = glm::angleAxis(glm::radians(-10.0f), glm::vec3(0, 1, 0));
    EXPECT_TRUE(sameTurn(gm->cubeSubRoot_shadow->rotation(), turn * subShadowBefore));
    EXPECT_TRUE(sameTurn(gm->cubeRoot_shadow->rotation(), rootShadowBefore));
    // The visible inner root closes about 27 % of the gap in this frame.
    glm::quat expected =
        ShapeRotation::nlerp(subBefore, gm->cubeSubRoot_shadow->localRotation(), 8.0f / 30.0f);
    EXPECT_TRUE(sameTurn(gm->cubeSubRoot->localRotation(), expected));

    // Dragging up tilts the outer shadow about world x.
    dragBy({560, 800}, {0, 30});
    EXPECT_TRUE(sameTurn(gm->cubeRoot_shadow->rotation(),
                         glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0))));
}

TEST_F(RotationInput, CatchUpClosesTheGapAndOnlyOneRuns) {
    gestures.raise(GestureKind::DragStart, {500, 800});
    gestures.raise(GestureKind::TouchDown, {500, 800});
    gestures.raise(GestureKind::DragEnd, {620, 860});
    EXPECT_EQ(routines.count(), 1u);
    gestures.raise(GestureKind::TouchDown, {620, 860});
    gestures.raise(GestureKind::DragEnd, {680, 860});
    EXPECT_EQ(routines.count(), 1u);

    int frames = 0;
    while (routines.count() > 0 && frames < 1000) {
        clock.advance(1.0f / 60.0f);
        routines.tick();
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_GT(frames, 5);
    EXPECT_FALSE(ShapeRotation::needsCatchUp(*gm->cubeRoot, *gm->cubeRoot_shadow, *gm->cubeSubRoot,
                                             *gm->cubeSubRoot_shadow));
}

TEST_F(RotationInput, PressesHighlightTheCubeUnderTheFinger) {
    CubeDesp* a = gm->allCubes[0];
    CubeDesp* b = gm->allCubes[1];
    press(a);
    EXPECT_EQ(gm->currSelectCube, a);
    EXPECT_EQ(a->material.color, green);
    EXPECT_EQ(physics.lastMask, 512);

    // Empty space: the earlier highlight stays.
    press(nullptr);
    EXPECT_EQ(gm->currSelectCube, a);
    EXPECT_EQ(a->material.color, green);

    // A cube in the tray becomes the selected cube without a highlight.
    gm->cubesInSlots.push_back(b);
    press(b);
    EXPECT_EQ(gm->currSelectCube, b);
    EXPECT_EQ(a->material.color, a->lightColor);
    EXPECT_EQ(b->material.color, b->lightColor);

    gestures.raise(GestureKind::TouchUp, {100, 100});
    EXPECT_EQ(gm->currSelectCube, nullptr);
}

TEST_F(RotationInput, HintedCubesKeepTheirHighlight) {
    CubeDesp* hinted = gm->allCubes[2];
    hinted->SetSelect();
    gm->currHintings = {hinted};
    progress.tutor2 = false;

    press(hinted);
    gestures.raise(GestureKind::TouchUp, {100, 100});
    EXPECT_EQ(gm->currSelectCube, hinted);

    // A drag from a hinted cube does not close the second tutorial.
    gestures.raise(GestureKind::DragStart, {100, 100});
    EXPECT_EQ(hinted->material.color, green);
    EXPECT_FALSE(progress.tutor2);
    EXPECT_TRUE(calls.empty());

    // Pressing another cube moves the selection, the hint stays lit.
    press(gm->allCubes[3]);
    EXPECT_EQ(hinted->material.color, green);
    EXPECT_EQ(gm->currSelectCube, gm->allCubes[3]);
}

TEST_F(RotationInput, FirstDragBringsTheTapBackAndClosesTheSecondTutorial) {
    // After the first tutorial the tap is taken away until the player drags.
    progress.tutor2 = false;
    gm->unsubscribeGesture(GestureKind::SimpleTap);
    gestures.raise(GestureKind::SimpleTap, {1, 1});
    EXPECT_TRUE(calls.empty());

    gestures.raise(GestureKind::DragStart, {1, 1});
    EXPECT_TRUE(progress.tutor2);
    EXPECT_EQ(calls, (std::vector<std::string>{"tutor2Finished"}));
    EXPECT_EQ(gestures.count(GestureKind::SimpleTap), 1);
    gestures.raise(GestureKind::SimpleTap, {1, 1});
    EXPECT_EQ(calls.back(), "tap");

    // Later drags only close the pointer; the tap is not doubled.
    gestures.raise(GestureKind::DragStart, {1, 1});
    EXPECT_EQ(gestures.count(GestureKind::SimpleTap), 1);
}
