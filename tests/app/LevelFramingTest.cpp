#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/PlayScreen.h"
#include "board/solve/SolveScreens.h"
#include "data/ApplicationModel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace game;

namespace {

// A rectangle of screen pixels, y down from the top.
struct PixelBox {
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    void widen(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec2 size() const { return max - min; }
};

// The layout's own rectangle of a node of the play screen, in screen pixels.
PixelBox onScreen(GameApp& app, const std::string& path) {
    engine::Node* node = app.canvas().find("play/" + path);
    EXPECT_TRUE(node) << path;
    PixelBox box;
    if (!node) return box;
    auto* canvas = app.canvas().getComponent<engine::Canvas>();
    for (glm::vec2 corner : engine::RectTransform::cornersOf(*node))
        box.widen(canvas->canvasToScreen(corner));
    return box;
}

// The free band: the screen's width, from the combo bar's lower edge down to
// the top of the booster buttons.
PixelBox bandOf(GameApp& app, glm::vec2 screen) {
    PixelBox hint = onScreen(app, "boosters/hint btn");
    PixelBox undo = onScreen(app, "boosters/undo btn");
    return {{0, onScreen(app, "combo").max.y}, {screen.x, std::min(hint.min.y, undo.min.y)}};
}

// Every corner of every cube of the landed shape, seen by the game's camera.
PixelBox shapeOnScreen(GameApp& app, const GameManager& gm) {
    PixelBox shape;
    for (const CubeDesp* cube : gm.allCubes) {
        glm::mat4 toWorld = cube->node()->localToWorldMatrix();
        for (int c = 0; c < 8; ++c) {
            glm::vec3 corner(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f);
            shape.widen(glm::vec2(app.camera.worldToScreenPoint(toWorld * glm::vec4(corner, 1))));
        }
    }
    return shape;
}

}  // namespace

// Every shipped level, as it stands once its drop-in has landed, is inside the
// band between the combo bar and the booster buttons, with no cube under a
// button, at both portrait sizes; and it is not needlessly small: it reaches
// across the band one way or the other, or its cubes are as large as they go.
TEST(LevelFraming, EveryShippedLevelStartsInsideTheBand) {
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        GameOptions options;
        options.seed = 4;
        options.memoryPrefs = true;
        options.audio = false;
        options.clockStart = engine::DateTime::fromFields(2026, 6, 1, 12);
        options.screen = size;
        GameApp app(options);
        GameScene scene(app);
        scene.start(1);
        GameManager& gm = *GameManager::Instance;
        int levels = static_cast<int>(ApplicationModel::levels().size());
        ASSERT_GE(levels, 35);
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(size.x) +
                         " x " + std::to_string(size.y));
            scene.gameScreens().startLevel(level);
            for (int frame = 0; frame < 600 && gm.isStartingAni; ++frame)
                app.runFrame(1.0f / 60.0f);
            ASSERT_FALSE(gm.isStartingAni);

            PixelBox band = bandOf(app, glm::vec2(size));
            PixelBox shape = shapeOnScreen(app, gm);
            EXPECT_GE(shape.min.x, band.min.x);
            EXPECT_LE(shape.max.x, band.max.x);
            EXPECT_GE(shape.min.y, band.min.y);
            EXPECT_LE(shape.max.y, band.max.y);

            // Across the band less its margin, give or take a few pixels, or
            // at the largest cube: a quarter of the band's smaller side.
            float margin = 2 * 30.0f * static_cast<float>(size.x) / 1080.0f + 0.02f * size.x;
            glm::vec2 room = band.size() - margin;
            glm::vec3 root = gm.cubeRoot->position();
            float cubePixels = app.camera.worldToScreenPoint(root + glm::vec3(1, 0, 0)).x -
                               app.camera.worldToScreenPoint(root).x;
            float largestCube = 0.25f * std::min(room.x, room.y);
            EXPECT_TRUE(shape.size().x >= room.x || shape.size().y >= room.y ||
                        cubePixels >= 0.95f * largestCube)
                << "shape " << shape.size().x << " x " << shape.size().y << ", band "
                << band.size().x << " x " << band.size().y << ", cube " << cubePixels;
        }
    }
}

// The solver frames its shapes in the play screen's band at 540 x 960, where
// it measures the pictures' size: that band is the play page's own.
TEST(LevelFraming, TheSolverFramesInThePlayPagesBand) {
    GameOptions options;
    options.seed = 4;
    options.memoryPrefs = true;
    options.audio = false;
    options.clockStart = engine::DateTime::fromFields(2026, 6, 1, 12);
    options.screen = {540, 960};
    GameApp app(options);
    GameScene scene(app);
    scene.start(1);
    scene.gameScreens().startLevel(3);
    for (int frame = 0; frame < 60; ++frame)
        app.runFrame(1.0f / 60.0f);
    ASSERT_TRUE(PlayScreen::Instance.linked());
    std::optional<engine::UiRect> band = PlayScreen::Instance->shapeBand();
    ASSERT_TRUE(band);
    engine::UiRect solver = SolveScreens::playBand();
    for (int corner = 0; corner < 2; ++corner) {
        glm::vec2 page = corner ? band->max : band->min;
        glm::vec2 solve = corner ? solver.max : solver.min;
        EXPECT_NEAR(page.x, solve.x, 1.0f);
        EXPECT_NEAR(page.y, solve.y, 1.0f);
    }
}
