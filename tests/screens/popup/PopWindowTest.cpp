#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/popup/PopWindow.h"

using game::PopWindow;

namespace {

constexpr float Step = 1.0f / 90.0f;

// A window as a layout builds it: a backdrop, a body with a title, a picture
// that starts hidden, and a button deeper down.
struct WindowFixture : ::testing::Test {
    engine::Node root{"canvas"};
    engine::TweenManager tweens;
    engine::Node* window = nullptr;
    engine::Text* title = nullptr;
    engine::Image* hiddenIcon = nullptr;
    PopWindow* pop = nullptr;
    double elapsed = 0;

    void build(bool withBackdrop) {
        window = root.createChild("pop");
        if (withBackdrop) window->createChild("black bg")->addComponent<engine::Image>();
        engine::Node* content = window->createChild("content");
        title = content->createChild("title")->addComponent<engine::Text>();
        engine::Node* icon = content->createChild("icon");
        hiddenIcon = icon->addComponent<engine::Image>();
        icon->setActive(false);
        content->createChild("daily free")->createChild("loading ads");
        window->setActive(false);
        pop = PopWindow::attach(*window, tweens, {"title", "missing", "icon"});
    }
    // Runs frames until `seconds` of game time have passed since the last reset.
    void runTo(double seconds) {
        while (elapsed + Step / 2 < seconds) {
            tweens.update(Step);
            elapsed += Step;
        }
    }
    float bodyScale() const { return pop->contentParent->localScale().x; }
};

}  // namespace

TEST_F(WindowFixture, ShowTimings) {
    build(true);
    ASSERT_NE(pop->blackBg, nullptr);
    // The backdrop takes the taps outside the body.
    EXPECT_NE(window->findChild("black bg")->getComponent<engine::Button>(), nullptr);
    ASSERT_EQ(pop->popContentsTweenColor.size(), 3u);
    EXPECT_EQ(pop->popContentsTweenColor[1], nullptr);

    int showed = 0;
    pop->DoPopShowAnimation([&] { ++showed; });
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FLOAT_EQ(bodyScale(), PopWindow::InitialScale);
    EXPECT_EQ(pop->blackBg->color, glm::vec4(0));
    EXPECT_EQ(title->alpha(), 0);
    // An inactive graphic is shown at once, not faded.
    EXPECT_EQ(hiddenIcon->alpha(), 1);

    // The body peaks at 4/45 s.
    runTo(4.0 / 45);
    EXPECT_NEAR(bodyScale(), pop->popMaxScale, 0.01f);
    // The content fade and the body's settling both end at 9/45 = 0.2 s.
    EXPECT_LT(title->alpha(), 1.0f);
    runTo(9.0 / 45 - Step);
    EXPECT_EQ(showed, 0);
    EXPECT_GT(bodyScale(), 1.0f);
    runTo(9.0 / 45 + Step);
    EXPECT_EQ(showed, 1);
    EXPECT_FLOAT_EQ(bodyScale(), 1.0f);
    EXPECT_FLOAT_EQ(title->alpha(), 1.0f);
    // The backdrop reaches 0.7 black at 11/45 s.
    EXPECT_LT(pop->blackBg->color.a, PopWindow::BackdropAlpha);
    runTo(11.0 / 45 + Step);
    EXPECT_FLOAT_EQ(pop->blackBg->color.a, PopWindow::BackdropAlpha);
    runTo(2);
    EXPECT_EQ(showed, 1);
}

TEST_F(WindowFixture, HideTimingsAndDoubleHide) {
    build(true);
    pop->DoPopShowAnimation();
    runTo(1);
    elapsed = 0;

    int first = 0, second = 0;
    pop->DoPopHideAnimation([&] { ++first; });
    EXPECT_TRUE(pop->isHinding);
    pop->DoPopHideAnimation([&] { ++second; });

    // The body swells for 6/45 s, then only begins to shrink.
    runTo(6.0 / 45);
    EXPECT_NEAR(bodyScale(), pop->popMaxScale, 0.01f);
    // The backdrop fade ends the hide at 15/45 s.
    runTo(15.0 / 45 - Step);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(window->activeSelf());
    runTo(15.0 / 45 + Step);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(pop->isHinding);
    EXPECT_GT(bodyScale(), PopWindow::HideShrinkScale);
    // The title's fade finishes on the inactive window at 20/45 s, clear.
    EXPECT_GT(title->alpha(), 0.1f);
    runTo(20.0 / 45 + Step);
    EXPECT_EQ(title->alpha(), 0);
    // The inactive picture is left alone.
    EXPECT_EQ(hiddenIcon->alpha(), 1);
    runTo(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(WindowFixture, ShowDuringHideStartsOver) {
    build(true);
    pop->DoPopShowAnimation();
    runTo(1);
    int hided = 0, showed = 0;
    pop->DoPopHideAnimation([&] { ++hided; });
    runTo(1.1);
    pop->DoPopShowAnimation([&] { ++showed; });
    EXPECT_FALSE(pop->isHinding);
    EXPECT_FLOAT_EQ(bodyScale(), PopWindow::InitialScale);
    runTo(3);
    EXPECT_EQ(hided, 0);
    EXPECT_EQ(showed, 1);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FLOAT_EQ(bodyScale(), 1.0f);
    // A new hide works again.
    pop->DoPopHideAnimation([&] { ++hided; });
    runTo(4);
    EXPECT_EQ(hided, 1);
}

TEST_F(WindowFixture, WithoutBackdropTheHideEndsWhenTheBodyHasSwollen) {
    build(false);
    EXPECT_EQ(pop->blackBg, nullptr);
    int showed = 0, hided = 0;
    pop->DoPopShowAnimation([&] { ++showed; });
    runTo(1);
    EXPECT_EQ(showed, 1);
    EXPECT_FLOAT_EQ(bodyScale(), 1.0f);

    elapsed = 0;
    pop->DoPopHideAnimation([&] { ++hided; });
    runTo(6.0 / 45 - Step);
    EXPECT_EQ(hided, 0);
    runTo(6.0 / 45 + Step);
    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(pop->isHinding);
    runTo(3);
    EXPECT_EQ(hided, 1);
}

TEST_F(WindowFixture, ResetsPutEveryValueAtItsEnds) {
    build(true);
    pop->DoPopShowAnimation();
    runTo(0.05);
    pop->resetEndState();
    EXPECT_EQ(pop->blackBg->color, glm::vec4(0, 0, 0, 0.7f));
    EXPECT_EQ(title->alpha(), 1);
    EXPECT_EQ(bodyScale(), 1);
    // Nothing still running moves them afterwards.
    runTo(1);
    EXPECT_EQ(bodyScale(), 1);
    title->color = glm::vec4(1, 0, 0, 1);
    pop->resetInitialState();
    EXPECT_EQ(title->color, glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(pop->blackBg->color, glm::vec4(0));
    EXPECT_FLOAT_EQ(bodyScale(), 1.05f);
}

TEST_F(WindowFixture, FindsContentByPath) {
    build(true);
    EXPECT_EQ(pop->FindContentChild("daily free/loading ads")->name(), "loading ads");
    EXPECT_EQ(pop->FindContentChild("daily free/nothing"), nullptr);
}

// Open pop-ups stack in the order they were shown: a hide that ends, a window
// switched off without animation and a window that goes all leave the stack,
// and one shown again comes to the top. Back finds each one's close by the
// names the layouts use; a window without one has none.
TEST(PopWindowStack, TheLastShownOpenWindowIsOnTop) {
    engine::Node canvas{"canvas"};
    engine::TweenManager tweens;
    auto window = [&](const char* name, const char* closeName) {
        engine::Node* node = canvas.createChild(name);
        node->createChild("black bg")->addComponent<engine::Image>();
        engine::Node* content = node->createChild("content");
        if (closeName) content->createChild(closeName)->addComponent<engine::Button>();
        node->setActive(false);
        return PopWindow::attach(*node, tweens);
    };
    PopWindow* pause = window("pause", "close");
    PopWindow* revive = window("revive", "close btn");
    PopWindow* lives = window("lives", "CloseBtn");
    PopWindow* fail = window("fail", nullptr);
    EXPECT_EQ(PopWindow::topOpen(), nullptr);
    EXPECT_NE(revive->closeButton(), nullptr);
    EXPECT_NE(lives->closeButton(), nullptr);
    EXPECT_EQ(fail->closeButton(), nullptr);

    pause->DoPopShowAnimation();
    fail->DoPopShowAnimation();
    lives->DoPopShowAnimation();
    EXPECT_EQ(PopWindow::topOpen(), lives);
    lives->DoPopHideAnimation();
    EXPECT_EQ(PopWindow::topOpen(), lives) << "on its way out until the hide ends";
    for (int i = 0; i < 120; ++i)
        tweens.update(1.0f / 60.0f);
    EXPECT_EQ(PopWindow::topOpen(), fail);
    pause->DoPopShowAnimation();
    EXPECT_EQ(PopWindow::topOpen(), pause);
    pause->node()->setActive(false);
    EXPECT_EQ(PopWindow::topOpen(), fail);
    canvas.destroyChild(fail->node());
    EXPECT_EQ(PopWindow::topOpen(), nullptr);
    tweens.killAll();
}
