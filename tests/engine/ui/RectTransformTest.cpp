/*
 * Pins down UI geometry with worked numbers: how anchors, pivot, size and position make a rect,
 * how parents' scale and turns carry into it, and how a canvas is fitted to a screen. place()
 * gives a node its layout values and expectRect() compares the resulting rect. Canvas units have
 * their origin in the centre and y pointing up, so the 1080 x 1920 canvas spans (-540, -960) to
 * (540, 960), and the expected values are worked out from there.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreenAutoFix.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The tolerance of a thousandth absorbs float rounding from the scales and turns.
void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// The position goes through a setter while the rest are plain fields, because it is kept as the
// node's local position.
RectTransform* place(Node* node, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                     glm::vec2 pos, glm::vec2 size) {
    auto* rt = node->addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return rt;
}

// The root must be declared before the canvas pointer: members are initialised in that order, and
// the pointer comes from the root.
struct CanvasFixture : ::testing::Test {
    Node root{"canvas"};
    Canvas* canvas = root.addComponent<Canvas>(glm::vec2(1080, 1920));
};

}  // namespace

TEST_F(CanvasFixture, AnchorsAndPivotPlaceTheRectInTheCentredCanvas) {
    // From the canvas's bottom-left corner (-540, -960), the position (10, 20) puts the pivot at
    // (-530, -940). That pivot is the rect's own bottom-left, so the size extends right and up.
    auto* corner = place(root.createChild("corner"), {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    expectRect(corner->rect(), {-530, -940}, {-430, -890});

    // Different anchors stretch with the parent; the size delta shrinks the span.
    auto* stretched =
        place(root.createChild("bar"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200});
    // The span is 1080 - 100 = 980 wide and 1920 - 200 = 1720 high, centred, hence 490 and 860 on
    // either side.
    expectRect(stretched->rect(), {-490, -860}, {490, 860});
    EXPECT_EQ(stretched->size(), glm::vec2(980, 1720));

    // Top-right anchored with a pivot at the top-right corner sits inside the corner.
    auto* badge = place(root.createChild("badge"), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {80, 80});
    // The corner (540, 960) moved by (-20, -20) is (520, 940), and the 80 units extend left and
    // down from it.
    expectRect(badge->rect(), {440, 860}, {520, 940});
}

TEST_F(CanvasFixture, NestedRectsFollowTheParentsPivotAndScale) {
    Node* window = root.createChild("window");
    // The pivot (0, 1) is the top-left corner, so the window hangs to the right of and below the
    // canvas centre.
    auto* windowRect = place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {400, 200});
    expectRect(windowRect->rect(), {0, -200}, {400, 0});

    // The anchor (1, 0) is the window's bottom-right corner, (400, -200); with the same pivot the
    // button extends left and up from there.
    auto* close = place(window->createChild("close"), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50});
    expectRect(close->rect(), {350, -200}, {400, -150});

    // A stretched child of the window takes the window's size, not the canvas's.
    auto* body = place(window->createChild("body"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    expectRect(body->rect(), {0, -200}, {400, 0});

    // Scaling the window (as a pop-up tween does) scales around its pivot.
    window->setLocalScale(2.0f);
    // The pivot at (0, 0) stays put and the far edges double.
    expectRect(windowRect->rect(), {0, -400}, {800, 0});
    // The child's own values are unchanged; its distances from the window's pivot double, so 350
    // becomes 700.
    expectRect(close->rect(), {700, -400}, {800, -300});
}

TEST_F(CanvasFixture, NodeTurnAndPositionMoveTheRect) {
    Node* card = root.createChild("card");
    auto* rt = place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});

    // The anchored position is the node's local position: moving the node moves the rect.
    card->setLocalPosition({30, -40, 0});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(30, -40));
    // The 200 x 100 rect is centred on the position: 30 ± 100 across and -40 ± 50 up.
    expectRect(rt->rect(), {-70, -90}, {130, 10});

    card->setLocalPosition({0, 0, 0});
    card->setLocalEulerAngles({0, 0, 90});
    expectRect(rt->rect(), {-50, -100}, {50, 100});
    // Turned a quarter, the long side stands upright.
    EXPECT_TRUE(rt->contains({0, 90}));
    EXPECT_FALSE(rt->contains({90, 0}));

    // A node scaled to nothing covers nothing.
    card->setLocalScale(0.0f);
    // A zero scale cannot be inverted to map the point back into the node, so even the pivot
    // itself has to count as outside.
    EXPECT_FALSE(rt->contains({0, 0}));
}

TEST(RectTransform, NodesWithoutARectFillTheirParent) {
    Node root("canvas");
    root.addComponent<Canvas>(glm::vec2(1080, 1920));
    Node* group = root.createChild("group");
    // The group has no RectTransform, yet its child's anchors still work, measured against the
    // canvas that the group fills.
    auto* item = place(group->createChild("item"), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    expectRect(RectTransform::rectOf(*group), {-540, -960}, {540, 960});
    expectRect(item->rect(), {-540, -960}, {-530, -950});
}

TEST(CanvasScreenAutoFix, FitsTheReferenceLayoutToTheScreen) {
    struct Case {
        glm::vec2 screen;
        float ratio;
        glm::vec2 canvasSize;
    };
    // In these rows the ratio is the screen's width over 1080, and the canvas is the screen
    // divided by it. For 720 x 1920 that is 2/3, so the height becomes 1920 / (2/3) = 2880 while
    // the width stays 1080.
    const Case cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 2400}, 1.0f, {1080, 2400}},
        {{720, 1920}, 2.0f / 3.0f, {1080, 2880}},
        {{1440, 2560}, 4.0f / 3.0f, {1080, 1920}},
    };
    for (const Case& c : cases) {
        Node root("canvas");
        auto* canvas = root.addComponent<Canvas>(c.screen);
        // Adding the component does the fitting; no further call is made before the checks.
        auto* fix = root.addComponent<CanvasScreenAutoFix>(*canvas);
        EXPECT_NEAR(fix->scaleRatio, c.ratio, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas->scaleFactor, c.ratio, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.1f);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.1f);
    }
}

TEST(CanvasScreenAutoFix, LeavesAReferenceScreenAloneAndTheFirstIsTheInstance) {
    Node root("canvas");
    auto* canvas = root.addComponent<Canvas>(glm::vec2(1080, 1920));
    canvas->scaleFactor = 3.0f;  // set up elsewhere; an exact screen does not touch it
    auto* first = root.addComponent<CanvasScreenAutoFix>(*canvas);
    EXPECT_EQ(first->scaleRatio, 1.0f);
    EXPECT_EQ(canvas->scaleFactor, 3.0f);
    EXPECT_EQ(CanvasScreenAutoFix::instance, first);
    EXPECT_EQ(CanvasScreenAutoFix::DEPEND_W, 1080);
    EXPECT_EQ(CanvasScreenAutoFix::DEPEND_H, 1920);

    {
        // A second component neither takes over as the instance nor clears it when its node is
        // destroyed at the end of this block.
        Node other("other canvas");
        auto* otherCanvas = other.addComponent<Canvas>(glm::vec2(540, 960));
        other.addComponent<CanvasScreenAutoFix>(*otherCanvas);
        EXPECT_EQ(CanvasScreenAutoFix::instance, first);
    }
    EXPECT_EQ(CanvasScreenAutoFix::instance, first);
    root.removeComponent(first);
    // Removing the instance has to reset the pointer, or it would point at a destroyed component.
    EXPECT_EQ(CanvasScreenAutoFix::instance, nullptr);
}

TEST(Canvas, ConvertsViewportAndScreenPointsToCanvasUnits) {
    Canvas canvas(glm::vec2(1080, 1920));
    EXPECT_EQ(canvas.canvasPosition({0.5f, 0.5f}), glm::vec2(0, 0));
    EXPECT_EQ(canvas.canvasPosition({1, 1}), glm::vec2(540, 960));
    // Viewport points run from 0 to 1, so this is (0.25 - 0.5) * 1080 = -270 and (0.75 - 0.5) *
    // 1920 = 480.
    EXPECT_EQ(canvas.canvasPosition({0.25f, 0.75f}), glm::vec2(-270, 480));

    // On a narrow screen the canvas is taller, and so are its positions.
    Canvas narrow(glm::vec2(720, 1920));
    narrow.scaleFactor = 720.0f / 1080.0f;
    // The canvas height is 1920 / (2/3) = 2880, and the top edge is half of that.
    EXPECT_NEAR(narrow.canvasPosition({1, 1}).y, 1440.0f, 0.1f);

    // Screen pixels: origin top-left, y down; canvas: origin centre, y up.
    Canvas half(glm::vec2(540, 960));
    half.scaleFactor = 0.5f;
    EXPECT_EQ(half.screenToCanvas({0, 0}), glm::vec2(-540, 960));
    EXPECT_EQ(half.screenToCanvas({540, 960}), glm::vec2(540, -960));
    // On the way, (100, 700) becomes (100 / 0.5 - 540, 960 - 700 / 0.5) = (-340, -440).
    EXPECT_EQ(half.canvasToScreen(half.screenToCanvas({100, 700})), glm::vec2(100, 700));
}
