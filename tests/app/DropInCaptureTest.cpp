#include <gtest/gtest.h>

#include <cstdlib>

#include "app/RenderedGame.h"
#include "board/GameManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace game;

namespace {

constexpr glm::ivec2 Size{270, 480};

// Pixels that differ between two pictures, counted above and below a row.
struct Changed {
    int above = 0;
    int below = 0;
};

Changed changedPixels(const engine::Bitmap& a, const engine::Bitmap& b, int row) {
    Changed changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            glm::u8vec4 p = a.at(x, y), q = b.at(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24) continue;
            ++(y < row ? changed.above : changed.below);
        }
    return changed;
}

}  // namespace

// Through the first half second of a drop-in, cubes fall from above the band:
// none of them shows over the interface above its top (the top bar and the
// combo bar), though some would if they were drawn there, and they come out
// below it whole, never cut along the band's top.
TEST(DropInCapture, FallingCubesStayBehindTheTopOfTheScreen) {
    auto rendered = game::testing::RenderedGame::open(Size, 3);
    ASSERT_TRUE(rendered) << "no OpenGL context could be made on the offscreen driver";
    GameApp& app = rendered->app;
    GameScene& scene = rendered->scene;
    scene.start(30);

    // The lower edge of the combo bar, in pixels from the top.
    auto* canvas = app.canvas().getComponent<engine::Canvas>();
    engine::UiRect combo = engine::RectTransform::rectOf(*app.canvas().find("play/combo"));
    int bandTop = static_cast<int>(canvas->canvasToScreen(combo.min).y);

    auto draw = [&](const SceneView& view) { return rendered->draw(view); };
    // Frame by frame through the first part of the drop-in: the picture as
    // drawn, without cubes, and with cubes but nothing hidden.
    int hiddenFrames = 0, shownFrames = 0;
    for (int frame = 0; frame < 30 && GameManager::Instance->isStartingAni; ++frame) {
        app.runFrame(1.0f / 60.0f);
        SceneView noCubes = scene.view();
        noCubes.collectCubes = nullptr;
        SceneView unclipped = scene.view();
        unclipped.cubeCeiling = nullptr;
        engine::Bitmap empty = draw(noCubes);
        Changed shown = changedPixels(draw(scene.view()), empty, bandTop);
        Changed everywhere = changedPixels(draw(unclipped), empty, bandTop);
        EXPECT_EQ(shown.above, 0) << "frame " << frame;
        if (everywhere.above > Size.x * 4) ++hiddenFrames;
        if (shown.below > Size.x * 4) ++shownFrames;
    }
    EXPECT_GT(hiddenFrames, 0) << "no cube was ever falling above the band";
    EXPECT_GT(shownFrames, 0) << "no cube came out below it";
}
