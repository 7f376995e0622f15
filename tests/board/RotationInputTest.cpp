#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/CubeDesp.h"
#include "board/ShapeRotation.h"

using boardtest::BoardFixture;
using engine::GestureType;
using game::CubeDesp;
using game::ShapeRotation;

namespace {

bool sameTurn(const glm::quat& a, const glm::quat& b, float eps = 1e-4f) {
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < eps;
}

engine::Gesture at(glm::vec2 position) {
    engine::Gesture g;
    g.position = position;
    return g;
}

struct RotationInput : BoardFixture {
    const glm::vec4 green{0, 1, 0, 1};
    const glm::vec2 corner{2, 2};

    void SetUp() override {
        BoardFixture::SetUp();
        levels.sets = {{"A", boardtest::sheetPictures(1, 30)}};
        game::Level lv;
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
    // The screen point over cube i and the cube a press there finds.
    std::pair<glm::vec2, CubeDesp*> over(int i) {
        glm::vec2 p(camera.worldToScreenPoint(gm->allCubes[i]->node()->position()));
        return {p, gm->cubeUnderFinger(p)};
    }
    // One drag event moving the finger by delta since the last frame.
    void dragBy(glm::vec2 from, glm::vec2 delta) {
        gm->OnTouchDown(at(from));
        gm->OnDrag(at(from + delta));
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
    gm->OnDragStart(at({500, 800}));
    dragBy({500, 800}, {60, 0});

    glm::quat turn = glm::angleAxis(glm::radians(-10.0f), glm::vec3(0, 1, 0));
    EXPECT_TRUE(sameTurn(gm->cubeSubRoot_shadow->rotation(), turn * subShadowBefore));
    EXPECT_TRUE(sameTurn(gm->cubeRoot_shadow->rotation(), rootShadowBefore));
    // The visible inner root closes about 27 % of the gap in this frame.
    glm::quat expected =
        ShapeRotation::nlerp(subBefore, gm->cubeSubRoot_shadow->localRotation(), 8.0f / 30.0f);
    EXPECT_TRUE(sameTurn(gm->cubeSubRoot->localRotation(), expected));

    // Dragging up (screen y falls) tilts the outer shadow about world x so that
    // the near face rises with the finger.
    dragBy({560, 800}, {0, -30});
    EXPECT_TRUE(sameTurn(gm->cubeRoot_shadow->rotation(),
                         glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0))));
}

TEST_F(RotationInput, CatchUpClosesTheGapAndOnlyOneRuns) {
    gm->OnDragStart(at({500, 800}));
    gm->OnTouchDown(at({500, 800}));
    gm->OnDragEnd(at({620, 860}));
    EXPECT_EQ(routines.runningCount(), 1u);
    engine::RoutineId first = gm->dragEndSwipeCor;
    gm->OnTouchDown(at({620, 860}));
    gm->OnDragEnd(at({680, 860}));
    EXPECT_EQ(routines.runningCount(), 1u);
    EXPECT_FALSE(routines.isRunning(first));

    int frames = 0;
    while (routines.runningCount() > 0 && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 1000);
    EXPECT_FALSE(ShapeRotation::needsCatchUp(*gm->cubeRoot, *gm->cubeRoot_shadow, *gm->cubeSubRoot,
                                             *gm->cubeSubRoot_shadow));
}

TEST_F(RotationInput, PressesHighlightTheCubeUnderTheFinger) {
    auto [pa, a] = over(4);
    auto [pb, b] = over(0);
    ASSERT_TRUE(a && b && a != b);
    gm->OnTouchStart(at(pa));
    EXPECT_EQ(gm->currSelectCube, a);
    EXPECT_EQ(a->material.color, green);

    // Empty space: the earlier highlight stays.
    EXPECT_EQ(gm->cubeUnderFinger(corner), nullptr);
    gm->OnTouchStart(at(corner));
    EXPECT_EQ(gm->currSelectCube, a);
    EXPECT_EQ(a->material.color, green);

    // A cube in the tray becomes the selected cube without a highlight.
    gm->cubesInSlots.push_back(b);
    gm->OnTouchStart(at(pb));
    EXPECT_EQ(gm->currSelectCube, b);
    EXPECT_EQ(a->material.color, a->lightColor);
    EXPECT_EQ(b->material.color, b->lightColor);

    gm->OnTouchUp(at(pb));
    EXPECT_EQ(gm->currSelectCube, nullptr);
}

TEST_F(RotationInput, HintedCubesKeepTheirHighlight) {
    auto [ph, hinted] = over(4);
    auto [po, other] = over(0);
    ASSERT_TRUE(hinted && other && hinted != other);
    hinted->SetSelect();
    gm->currHintings = {hinted};
    progress.tutor2 = false;

    gm->OnTouchStart(at(ph));
    gm->OnTouchUp(at(ph));
    EXPECT_EQ(gm->currSelectCube, hinted);

    // A drag from a hinted cube does not close the second tutorial.
    gm->OnDragStart(at(ph));
    EXPECT_EQ(hinted->material.color, green);
    EXPECT_FALSE(progress.tutor2);
    EXPECT_TRUE(calls.empty());

    // Pressing another cube moves the selection; the hint stays lit.
    gm->OnTouchStart(at(po));
    EXPECT_EQ(hinted->material.color, green);
    EXPECT_EQ(gm->currSelectCube, other);
}

TEST_F(RotationInput, FirstDragBringsTheTapBackAndClosesTheSecondTutorial) {
    // After the first tutorial the tap is taken away until the player drags.
    progress.tutor2 = false;
    gm->unsubscribeGesture(GestureType::SimpleTap);

    // The real gesture source: press, move beyond the tap distance, release.
    gestures.pointerDown(270, 480, clock.time());
    frame();
    gestures.pointerMove(330, 480, clock.time());
    frame();
    gestures.pointerUp(330, 480, clock.time());
    frame();
    EXPECT_TRUE(progress.tutor2);
    EXPECT_EQ(calls, (std::vector<std::string>{"tutor2Finished"}));
    EXPECT_TRUE(gm->isSubscribed(GestureType::SimpleTap));
    EXPECT_EQ(routines.runningCount(), 1u);  // the catch-up after the drag

    // Now a tap sends the cube under the finger to the tray, once.
    auto [p, cube] = over(4);
    ASSERT_TRUE(cube);
    gestures.pointerDown(p.x, p.y, clock.time());
    frame();
    gestures.pointerUp(p.x, p.y, clock.time());
    frame();
    EXPECT_EQ(gm->cubesInSlots, (std::vector<CubeDesp*>{cube}));
    EXPECT_EQ(gm->placedCubes, (std::vector<CubeDesp*>{cube}));
}
