#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameColumn.h"
#include "app/RenderedGame.h"
#include "engine/ui/Button.h"

using namespace game;

namespace {

constexpr glm::ivec2 Wide{1280, 720};

// A level drawn on a wide window four ways: whole, without its cubes, without
// its interface, and the background alone, so each layer's pixels can be told
// apart; then whole again with the pause window open over it.
struct WideCapture {
    engine::Bitmap whole, noCubes, noInterface, backgroundOnly, paused;
    GameColumn column;
};

WideCapture captureWide(int level) {
    auto rendered = game::testing::RenderedGame::open(Wide, 7);
    if (!rendered) {
        ADD_FAILURE() << "no OpenGL context could be made on the offscreen driver";
        return {};
    }
    GameApp& app = rendered->app;
    GameScene& scene = rendered->scene;
    scene.testAds().setMode(platform::AdMode::Unready);
    scene.start(level);
    rendered->frames(180);

    auto draw = [&](const SceneView& view) { return rendered->draw(view); };
    WideCapture capture;
    capture.column = app.gameColumn();
    SceneView view = scene.view();
    capture.whole = draw(view);
    view.collectCubes = nullptr;
    capture.noCubes = draw(view);
    view = scene.view();
    view.canvas = nullptr;
    capture.noInterface = draw(view);
    view.world = nullptr;
    view.collectCubes = nullptr;
    capture.backgroundOnly = draw(view);
    if (engine::Node* pause = app.canvas().find("play/top bar/pause btn"))
        if (auto* button = pause->getComponent<engine::Button>()) button->click();
    for (int i = 0; i < 60; ++i)
        app.runFrame(1.0f / 60.0f);
    capture.paused = draw(scene.view());
    return capture;
}

int difference(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Box {
    glm::ivec2 low{1 << 20}, high{-1};
    int pixels = 0;
    void add(int x, int y) {
        low = glm::min(low, glm::ivec2(x, y));
        high = glm::max(high, glm::ivec2(x, y));
        ++pixels;
    }
};

}  // namespace

// At 1280 x 720 the game is the portrait column in the middle, drawn as a
// 540 x 720 phone screen would be: the shape and every button inside it, the
// pause button in its top-left corner, and at the sides only the background,
// which fills them.
TEST(WideWindowCapture, TheGameIsACentredPortraitColumnWithTheBackgroundBeside) {
    WideCapture c = captureWide(8);
    ASSERT_FALSE(c.whole.empty());
    // 720 high, a 3 x 4 column is 540 wide.
    const int left = 370, right = left + 540;
    EXPECT_EQ(c.column, (GameColumn{{left, 0}, {540, 720}}));

    Box cubes, interface;
    int besideDrawn = 0, besidePicture = 0;
    const glm::u8vec4 clearColour(153, 191, 242, 255);
    for (int y = 0; y < Wide.y; ++y) {
        for (int x = 0; x < Wide.x; ++x) {
            glm::u8vec4 p = c.whole.at(x, y);
            if (difference(p, c.noCubes.at(x, y)) >= 24) cubes.add(x, y);
            if (difference(p, c.noInterface.at(x, y)) >= 24) interface.add(x, y);
            if (x >= left && x < right) continue;
            if (difference(p, c.backgroundOnly.at(x, y)) > 3) ++besideDrawn;
            if (difference(c.backgroundOnly.at(x, y), clearColour) > 12) ++besidePicture;
        }
    }
    ASSERT_GT(cubes.pixels, 540 * 720 / 20) << "the shape is missing";
    EXPECT_GE(cubes.low.x, left);
    EXPECT_LT(cubes.high.x, right);
    EXPECT_NEAR((cubes.low.x + cubes.high.x) * 0.5, (left + right) * 0.5, 540 * 0.08);
    ASSERT_GT(interface.pixels, 0) << "the interface is missing";
    EXPECT_GE(interface.low.x, left);
    EXPECT_LT(interface.high.x, right);
    EXPECT_EQ(besideDrawn, 0) << "only the background beside the column";
    const int besidePixels = (Wide.x - 540) * Wide.y;
    EXPECT_GT(besidePicture, besidePixels * 9 / 10) << "the background fills the sides";

    // The pause button: the interface's pixels in the column's top-left corner.
    int cornerButton = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = left; x < left + 80; ++x)
            if (difference(c.whole.at(x, y), c.noInterface.at(x, y)) >= 24) ++cornerButton;
    EXPECT_GT(cornerButton, 400) << "the corner button left its corner";
}

// A pop-up's dimming covers the whole window: beside the column the
// background darkens with the pause window open, as the column does.
TEST(WideWindowCapture, APopUpDimsTheBackgroundBesideTheColumnToo) {
    WideCapture c = captureWide(8);
    ASSERT_FALSE(c.paused.empty());
    auto brightness = [](const engine::Bitmap& picture, int fromX, int toX) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < Wide.y; y += 4)
            for (int x = fromX; x < toX; x += 4) {
                glm::u8vec4 p = picture.at(x, y);
                sum += p.r + p.g + p.b;
                ++count;
            }
        return sum / count;
    };
    const int left = c.column.origin.x, right = left + c.column.size.x;
    for (auto [from, to] : {std::pair{0, left}, std::pair{right, Wide.x}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        EXPECT_LT(brightness(c.paused, from, to), brightness(c.whole, from, to) * 0.6);
    }
    // The column itself is dimmed as much as its sides.
    const double inside =
        brightness(c.paused, left + 10, left + 40) / brightness(c.whole, left + 10, left + 40);
    const double beside = brightness(c.paused, 0, left) / brightness(c.whole, 0, left);
    EXPECT_NEAR(inside, beside, 0.15);
}
