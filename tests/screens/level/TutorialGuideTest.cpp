#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "screens/common/UiPoints.h"
#include "screens/level/PlayPageFixture.h"
#include "screens/level/TutorialGuide.h"

using game::TutorialGuide;
using game::UiPoints;
using game::testing::PlayPageFixture;

namespace {

class TutorialFixture : public PlayPageFixture {
public:
    TutorialGuide& guide() { return *page->tutorials; }
    engine::Node* finger() { return guide().TutorFinger->findChild("finger"); }
    engine::Graphic* ring() {
        return guide().TutorFinger->findChild("point")->getComponent<engine::Graphic>();
    }
    glm::vec2 fingerAt() { return UiPoints::canvasPointOf(*guide().TutorFinger); }
    bool shown(engine::Node* node) { return node && node->activeInHierarchy(); }
};

}  // namespace

TEST_F(TutorialFixture, TheFingerTapsWhereTheBoardPoints) {
    page->Show(100);
    EXPECT_FALSE(shown(guide().TutorFinger));
    page->Tutor1({120, -340});
    EXPECT_TRUE(shown(guide().TutorFinger));
    EXPECT_TRUE(shown(guide().tutor1Desp));
    EXPECT_FALSE(shown(guide().tutor2Desp));
    EXPECT_NEAR(glm::distance(fingerAt(), glm::vec2(120, -340)), 0, 0.01f);
    EXPECT_EQ(finger()->getComponent<engine::Image>()->icon, "finger_up");

    // One press: the hand comes down in 0.9 s and lifts again by 1.8 s.
    EXPECT_FLOAT_EQ(finger()->localScale().x, 1.4f);
    EXPECT_EQ(ring()->alpha(), 0);
    run(0.12);
    EXPECT_FLOAT_EQ(ring()->alpha(), 1);
    run(0.76);
    EXPECT_NEAR(finger()->localScale().x, 1.0f, 0.01f);
    run(0.9);
    EXPECT_NEAR(finger()->localScale().x, 1.4f, 0.01f);
    EXPECT_LT(ring()->alpha(), 0.05f);
    // And it loops.
    run(1.0);
    EXPECT_LT(finger()->localScale().x, 1.3f);
    run(10);
    EXPECT_TRUE(tweens.isTweening(TutorialGuide::AnimationId));

    // The next cube: the finger moves there.
    page->Tutor1({-200, 100});
    EXPECT_NEAR(glm::distance(fingerAt(), glm::vec2(-200, 100)), 0, 0.01f);
}

TEST_F(TutorialFixture, TapsGoThroughToTheBoard) {
    page->Show(100);
    page->Tutor1({0, -200});
    run(1);
    // Nothing of the screen takes a finger on the pointed cube.
    engine::UiInput input(canvas);
    glm::vec2 pixel(540 + 0, 960 + 200);
    EXPECT_FALSE(input.hitTest(input.toCanvas(pixel)).has_value());
    EXPECT_FALSE(input.pointerDown(pixel));
    EXPECT_FALSE(input.pointerUp(pixel));
}

TEST_F(TutorialFixture, TheSwipeFollowsItsMarksUntilTheFirstDrag) {
    page->Show(100);
    page->Tutor1({0, 0});
    page->Tutor2();
    EXPECT_FALSE(shown(guide().tutor1Desp));
    EXPECT_TRUE(shown(guide().tutor2Desp));
    EXPECT_TRUE(shown(guide().tutor2Arrow));
    EXPECT_TRUE(shown(guide().TutorFinger));
    EXPECT_EQ(finger()->getComponent<engine::Image>()->icon, "finger_right");

    const glm::vec3 left = guide().tutor2FingerLeft->localPosition();
    const glm::vec3 middle = guide().tutor2FingerMiddle->localPosition();
    const glm::vec3 right = guide().tutor2FingerRight->localPosition();
    EXPECT_EQ(guide().TutorFinger->localPosition(), left);
    // The press, then a 1.5 s sweep through the middle mark to the right one.
    run(0.5);
    EXPECT_NEAR(glm::distance(guide().TutorFinger->localPosition(), left), 0, 1);
    run(0.75);
    EXPECT_NEAR(guide().TutorFinger->localPosition().x, middle.x, 60);
    run(0.77);
    EXPECT_NEAR(glm::distance(guide().TutorFinger->localPosition(), right), 0, 2);
    // Back to the left mark in |L - R| / 800 s, then it starts over.
    const float back = glm::distance(left, right) / 800.0f;
    run(back);
    EXPECT_NEAR(glm::distance(guide().TutorFinger->localPosition(), left), 0, 2);
    run(3);
    EXPECT_TRUE(tweens.isTweening(TutorialGuide::AnimationId));

    page->Tutor2Finished();
    EXPECT_FALSE(tweens.isTweening(TutorialGuide::AnimationId));
    EXPECT_FALSE(shown(guide().TutorFinger));
    EXPECT_FALSE(shown(guide().tutor2Desp));
    EXPECT_FALSE(shown(guide().tutor2Arrow));
    const glm::vec3 stopped = guide().TutorFinger->localPosition();
    run(1);
    EXPECT_EQ(guide().TutorFinger->localPosition(), stopped);
}

TEST_F(TutorialFixture, ALevelStartHidesTheCaptions) {
    page->Show(100);
    page->Tutor2();
    page->Show(100);
    EXPECT_FALSE(shown(guide().tutor1Desp));
    EXPECT_FALSE(shown(guide().tutor2Desp));
    EXPECT_FALSE(shown(guide().tutor2Arrow));
}
