#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/Framing.h"
#include "board/ShapeCorners.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

using game::ShapeCorners;

namespace {

// Shapes of whole and of half units with holes and bumps, as level shapes are.
std::vector<glm::vec3> randomShape(engine::Random& random, bool halves) {
    std::vector<glm::vec3> cells;
    glm::vec3 offset = halves ? glm::vec3(0.5f) : glm::vec3(0);
    for (int x = -3; x <= 3; ++x)
        for (int y = -2; y <= 3; ++y)
            for (int z = -3; z <= 2; ++z)
                if (random.range(0.0f, 1.0f) < 0.55f) cells.push_back(glm::vec3(x, y, z) + offset);
    return cells;
}

}  // namespace

// The outermost corners are a subset of all corners holding every hull corner,
// and the framing the level build makes from them is bit for bit the one made
// from all corners: the same root, so the same shape on screen.
TEST(ShapeCorners, TheFramingOfTheOutermostCornersIsTheFramingOfThemAll) {
    engine::Random random(9);
    engine::Camera camera;
    camera.setScreenSize({1080, 1920});
    const engine::UiRect band{{0.04f, 0.25f}, {0.96f, 0.8f}};
    engine::Node root("cube root");
    engine::Node* turned = root.createChild("cube sub root");
    turned->setLocalEulerAngles({-17.649f, -47.905f, 18.552f});
    engine::Node* parent = turned->createChild("cubes");
    for (int round = 0; round < 12; ++round) {
        std::vector<glm::vec3> cells = randomShape(random, round % 2 == 1);
        std::vector<glm::vec3> all = ShapeCorners::all(cells);
        std::vector<glm::vec3> outer = ShapeCorners::outermost(cells);
        ASSERT_FALSE(outer.empty());
        EXPECT_LT(outer.size() * 3, all.size());
        for (const glm::vec3& corner : outer)
            EXPECT_NE(std::find(all.begin(), all.end(), corner), all.end());
        auto offsets = [&](const std::vector<glm::vec3>& corners) {
            std::vector<glm::vec3> out;
            for (const glm::vec3& corner : corners)
                out.push_back(parent->transformPoint(corner) - root.position());
            return out;
        };
        glm::vec3 fromAll = game::Framing::fit(offsets(all), camera, band);
        glm::vec3 fromOuter = game::Framing::fit(offsets(outer), camera, band);
        EXPECT_EQ(fromAll, fromOuter) << "round " << round;
    }
    // A full box keeps its eight corners; off the lattice every corner stays.
    std::vector<glm::vec3> box;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 5; ++z)
                box.push_back(glm::vec3(x, y, z));
    EXPECT_EQ(ShapeCorners::outermost(box).size(), 8u);
    EXPECT_EQ(ShapeCorners::outermost({{0.3f, 0, 0}}).size(), 8u);
}
