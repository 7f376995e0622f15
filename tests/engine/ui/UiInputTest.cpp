#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

using namespace engine;

namespace {

// A half-size screen (540 x 960 pixels, scale 0.5) so every tap goes through
// the screen-to-canvas conversion.
struct UiInputFixture : ::testing::Test {
    Node root{"canvas"};
    Canvas* canvas = nullptr;
    std::unique_ptr<UiInput> input;
    std::vector<std::string> clicks;

    UiInputFixture() {
        canvas = root.addComponent<Canvas>(glm::vec2(540, 960));
        canvas->scaleFactor = 0.5f;
        input = std::make_unique<UiInput>(root);
    }

    Node* box(Node* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        Node* node = parent->createChild(name);
        auto* rt = node->addComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return node;
    }

    Button* button(Node* parent, const std::string& name, glm::vec2 pos,
                   glm::vec2 size = {200, 100}) {
        Node* node = box(parent, name, pos, size);
        node->addComponent<Image>();
        auto* b = node->addComponent<Button>();
        b->setOnClick([this, name] { clicks.push_back(name); });
        return b;
    }

    glm::vec2 px(glm::vec2 canvasPoint) const { return canvas->canvasToScreen(canvasPoint); }
    bool down(glm::vec2 p) { return input->pointerDown(px(p)); }
    bool move(glm::vec2 p) { return input->pointerMove(px(p)); }
    bool up(glm::vec2 p) { return input->pointerUp(px(p)); }
    bool tap(glm::vec2 p) {
        bool taken = down(p);
        up(p);
        return taken;
    }
};

}  // namespace

TEST_F(UiInputFixture, ClicksOnlyWhenReleasedOverTheSameButton) {
    Button* play = button(&root, "play", {0, 300});

    EXPECT_TRUE(down({50, 320}));
    EXPECT_TRUE(play->pressed());
    EXPECT_EQ(play->visualScale(), play->pressScale);
    // Sliding off shows the button released; coming back presses it again.
    EXPECT_TRUE(move({400, 320}));
    EXPECT_FALSE(play->pressed());
    EXPECT_TRUE(move({0, 300}));
    EXPECT_TRUE(play->pressed());
    EXPECT_TRUE(up({0, 300}));
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
    EXPECT_FALSE(play->pressed());

    // Released elsewhere: no click, but the gesture still belonged to the interface.
    clicks.clear();
    EXPECT_TRUE(down({0, 300}));
    EXPECT_TRUE(up({0, -500}));
    EXPECT_TRUE(clicks.empty());

    // Off the interface the board gets the finger, for the whole gesture.
    EXPECT_FALSE(down({0, -500}));
    EXPECT_FALSE(move({0, 300}));
    EXPECT_FALSE(up({0, 300}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputFixture, InactiveAndNonInteractableButtonsDoNotClick) {
    Button* hidden = button(&root, "hidden", {0, 0});
    hidden->node()->setActive(false);
    EXPECT_FALSE(tap({0, 0}));

    Node* panel = box(&root, "panel", {0, 400}, {600, 300});
    button(panel, "inside", {0, 0});
    panel->setActive(false);
    EXPECT_FALSE(tap({0, 400}));

    // A disabled button still covers what is below it.
    Button* locked = button(&root, "locked", {0, -400});
    locked->interactable = false;
    EXPECT_TRUE(tap({0, -400}));
    EXPECT_FALSE(locked->pressed());

    // Locked while held down: the release does not click.
    Button* later = button(&root, "later", {300, 0});
    EXPECT_TRUE(down({300, 0}));
    later->interactable = false;
    up({300, 0});

    // A locked group keeps the taps but clicks nothing below it.
    Node* grouped = box(&root, "group", {-300, 0}, {300, 300});
    grouped->addComponent<CanvasGroup>()->interactable = false;
    button(grouped, "grouped", {0, 0});
    EXPECT_TRUE(tap({-300, 0}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputFixture, TheTopMostTargetWins) {
    button(&root, "under", {0, 0});
    button(&root, "over", {50, 0});
    tap({20, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"over"});
    tap({-90, 0});
    EXPECT_EQ(clicks.back(), "under");

    // A label that takes taps passes them to the button it sits on.
    Button* withLabel = button(&root, "labelled", {0, 500});
    Node* label = box(withLabel->node(), "label", {0, 0}, {100, 50});
    label->addComponent<Text>()->raycastTarget = true;
    tap({0, 500});
    EXPECT_EQ(clicks.back(), "labelled");

    // A picture on top blocks; one that is not a raycast target lets the tap through.
    Node* cover = box(&root, "cover", {0, 500}, {400, 400});
    auto* coverImage = cover->addComponent<Image>();
    clicks.clear();
    EXPECT_TRUE(tap({0, 500}));
    EXPECT_TRUE(clicks.empty());
    coverImage->raycastTarget = false;
    tap({0, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"labelled"});

    // A group that does not block raycasts hides its whole subtree from taps.
    coverImage->raycastTarget = true;
    cover->addComponent<CanvasGroup>()->blocksRaycasts = false;
    tap({0, 500});
    EXPECT_EQ(clicks.back(), "labelled");
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiInputFixture, ScreensReplaceClickHandlers) {
    Button* ok = button(&root, "ok", {0, 0});
    ok->setOnClick([this] { clicks.push_back("first"); });
    ok->setOnClick([this] { clicks.push_back("second"); });
    ok->addOnClick([this] { clicks.push_back("third"); });
    tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"second", "third"}));

    // A handler that re-wires its button changes the next click, not this one.
    clicks.clear();
    ok->setOnClick([this, ok] {
        clicks.push_back("once");
        ok->setOnClick([this] { clicks.push_back("next"); });
    });
    ok->addOnClick([this] { clicks.push_back("also"); });
    tap({0, 0});
    tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"once", "also", "next"}));

    ok->clearOnClick();
    EXPECT_TRUE(tap({0, 0}));
    EXPECT_EQ(ok->handlerCount(), 0);
}

TEST_F(UiInputFixture, ADestroyedButtonUnderTheFingerIsForgotten) {
    Button* doomed = button(&root, "doomed", {0, 0});
    EXPECT_TRUE(down({0, 0}));
    root.destroyChild(doomed->node());
    EXPECT_TRUE(move({5, 0}));
    EXPECT_TRUE(up({5, 0}));
    EXPECT_TRUE(clicks.empty());
}

namespace {

// A 600-unit-tall list window with 1500 units of rows.
struct ScrollFixture : UiInputFixture {
    ScrollView* scroll = nullptr;
    Node* content = nullptr;

    ScrollFixture() {
        Node* view = box(&root, "list", {0, 0}, {600, 600});
        scroll = view->addComponent<ScrollView>();
        content = view->createChild("content");
        auto* rt = content->addComponent<RectTransform>();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 1500};
        // First row at the top of the window; the last one starts hidden below.
        Button* first = button(content, "first row", {0, -50}, {600, 100});
        first->node()->getComponent<RectTransform>()->anchorMin = {0.5f, 1};
        first->node()->getComponent<RectTransform>()->anchorMax = {0.5f, 1};
        Button* last = button(content, "last row", {0, -1450}, {600, 100});
        last->node()->getComponent<RectTransform>()->anchorMin = {0.5f, 1};
        last->node()->getComponent<RectTransform>()->anchorMax = {0.5f, 1};
    }
};

}  // namespace

TEST_F(ScrollFixture, DraggingScrollsInsteadOfClickingAndStaysInBounds) {
    EXPECT_EQ(scroll->maxOffset(), 900.0f);
    // The window's top edge is at y = 300: the first row spans 200..300.
    EXPECT_TRUE(down({0, 250}));
    EXPECT_TRUE(move({0, 260}));  // within the threshold: still a press
    EXPECT_EQ(scroll->offset(), 0.0f);
    EXPECT_TRUE(move({0, 400}));
    EXPECT_FALSE(scroll->content()->find("first row")->getComponent<Button>()->pressed());
    EXPECT_FLOAT_EQ(scroll->offset(), 150.0f);  // follows the finger from where it went down
    up({0, 400});
    EXPECT_TRUE(clicks.empty());

    // Dragging past either end stops at it.
    down({0, 0});
    move({0, -300});
    EXPECT_EQ(scroll->offset(), 0.0f);
    move({0, 2000});
    EXPECT_EQ(scroll->offset(), 900.0f);
    up({0, 2000});
}

TEST_F(ScrollFixture, RowsOutsideTheWindowCannotBeTapped) {
    // The last row sits far below the window at first.
    EXPECT_FALSE(tap({0, -1200}));
    scroll->setOffset(900.0f);
    // Scrolled to the end it shows at the window's bottom (-300..-200).
    tap({0, -250});
    EXPECT_EQ(clicks, std::vector<std::string>{"last row"});
}

TEST_F(ScrollFixture, AFlickCoastsToAStop) {
    down({0, 0});
    move({0, 30});
    for (int i = 0; i < 5; ++i) {
        move({0, 30.0f + 10.0f * (i + 1)});
        input->update(1.0f / 60.0f);
    }
    up({0, 80});
    float released = scroll->offset();
    EXPECT_GT(scroll->velocity(), 100.0f);
    for (int i = 0; i < 30; ++i)
        input->update(1.0f / 60.0f);
    float coasted = scroll->offset();
    EXPECT_GT(coasted, released);
    for (int i = 0; i < 600; ++i)
        input->update(1.0f / 60.0f);
    EXPECT_EQ(scroll->velocity(), 0.0f);
    EXPECT_LE(scroll->offset(), scroll->maxOffset());

    // Without inertia the content stops where the finger left it.
    scroll->inertia = false;
    scroll->setOffset(0.0f);
    down({0, 0});
    move({0, 100});
    input->update(1.0f / 60.0f);
    up({0, 100});
    input->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(scroll->offset(), 100.0f);
}
