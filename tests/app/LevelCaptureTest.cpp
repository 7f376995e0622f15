#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/RenderedGame.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"

using namespace game;

namespace {

constexpr glm::ivec2 Size{270, 480};

struct Capture {
    engine::Bitmap withCubes;
    engine::Bitmap withoutCubes;
};

// Plays a fixed level with a fixed seed past its drop-in and draws it twice:
// as it is, and without the cubes, so the cubes' pixels can be told apart.
Capture captureLevel(int level, unsigned long long seed) {
    auto rendered = game::testing::RenderedGame::open(Size, seed);
    if (!rendered) {
        ADD_FAILURE() << "no OpenGL context could be made on the offscreen driver";
        return {};
    }
    GameScene& scene = rendered->scene;
    scene.start(level);
    rendered->frames(180);

    Capture capture;
    capture.withCubes = rendered->draw(scene.view());
    SceneView empty = scene.view();
    empty.collectCubes = nullptr;
    capture.withoutCubes = rendered->draw(empty);
    return capture;
}

int difference(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

// Level 8 is a 4 x 3 x 3 box: after the drop-in it must stand inside the
// screen with room above and below, show many different pictures, and draw
// nothing black or garbled.
TEST(LevelCapture, AFixedLevelIsFramedAndShowsItsPictures) {
    Capture capture = captureLevel(8, 7);
    ASSERT_FALSE(capture.withCubes.empty());
    const engine::Bitmap& image = capture.withCubes;
    glm::ivec2 low(Size), high(-1);
    int black = 0, cubePixels = 0;
    std::set<int> colours;
    for (int y = 0; y < Size.y; ++y) {
        for (int x = 0; x < Size.x; ++x) {
            glm::u8vec4 p = image.at(x, y);
            if (p.r < 12 && p.g < 12 && p.b < 12) ++black;
            if (difference(p, capture.withoutCubes.at(x, y)) < 24) continue;
            ++cubePixels;
            low = glm::min(low, glm::ivec2(x, y));
            high = glm::max(high, glm::ivec2(x, y));
            // Coarse colour buckets: pictures bring many, a plain tile one or two.
            colours.insert((p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32);
        }
    }
    EXPECT_LT(black, Size.x * Size.y / 200) << "black pixels";
    ASSERT_GT(cubePixels, Size.x * Size.y / 20) << "the shape is missing";
    // The framing leaves 4 units above and below the shape and at least 0.95
    // units at the sides: the shape never touches the screen's edges.
    EXPECT_GT(low.x, 2);
    EXPECT_LT(high.x, Size.x - 3);
    EXPECT_GT(low.y, Size.y / 10);
    EXPECT_LT(high.y, Size.y - Size.y / 10);
    // Centred on the screen's middle.
    EXPECT_NEAR((low.x + high.x) * 0.5, Size.x * 0.5, Size.x * 0.08);
    EXPECT_NEAR((low.y + high.y) * 0.5, Size.y * 0.5, Size.y * 0.08);
    EXPECT_GT(colours.size(), 12u) << "the cubes show no pictures";

    // Against a small reference picture, tolerant of rounding.
    std::filesystem::path reference =
        std::filesystem::path(TRICUBE_SOURCE_DIR) / "tests/app/reference/level8_seed7.png";
    if (const char* update = std::getenv("TRICUBE_UPDATE_REFERENCES"); update && *update == '1')
        engine::savePng(image, reference);
    auto expected = engine::loadPng(reference);
    ASSERT_TRUE(expected) << "missing " << reference;
    ASSERT_EQ(expected->width(), Size.x);
    long total = 0;
    for (int y = 0; y < Size.y; ++y)
        for (int x = 0; x < Size.x; ++x)
            total += difference(image.at(x, y), expected->at(x, y));
    double mean = static_cast<double>(total) / (Size.x * Size.y * 3);
    EXPECT_LT(mean, 6.0) << "differs from the reference picture";
}
