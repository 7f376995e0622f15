#include "board/ShapeFraming.h"

#include <cmath>

#include "board/CubeDesp.h"
#include "board/Framing.h"
#include "board/GameManager.h"
#include "board/PlayScreen.h"
#include "board/ShapeCorners.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// Canvas units left free between the shape and the edges of its band.
constexpr float BandMargin = 30.0f;

}  // namespace

ShapeFraming::ShapeFraming(GameManager& board) : board(board), ctx(board.context()) {}

std::vector<glm::vec3> ShapeFraming::shapeCorners() const {
    // The corners of every cube at its cell, in the cube parent's units, where
    // neighbours share theirs (cells and corners are whole or half units).
    std::vector<glm::vec3> cells;
    cells.reserve(board.allCubes.size());
    for (const CubeDesp* cube : board.allCubes)
        cells.push_back(cube->posInMap);
    glm::vec3 root = board.cubeRoot->position();
    std::vector<glm::vec3> offsets;
    for (const glm::vec3& corner : ShapeCorners::outermost(cells))
        offsets.push_back(board.cubesParent->transformPoint(corner) - root);
    return offsets;
}

void ShapeFraming::frameShape(float height, float width) {
    glm::vec3 root = board.cubeRoot->position();
    dropCeiling.reset();
    std::optional<engine::UiRect> band = bandInViewport();
    if (!band) {
        // Nothing to fit: far enough back for the whole view.
        float distance = Framing::distance(height, width, ctx.camera->aspect());
        board.cubeRoot->setPosition({root.x, root.y, distance - 20.0f});
        return;
    }
    // The shape as it stands once it has landed, as large as the band (less a
    // margin round it) allows; the drop-in comes from behind the band's top.
    glm::vec2 margin = BandMargin / board.canvasSize();
    engine::UiRect inside{band->min + margin, band->max - margin};
    if (inside.width() <= 0 || inside.height() <= 0) inside = *band;
    const std::vector<glm::vec3> corners = shapeCorners();
    board.cubeRoot->setPosition(Framing::fit(corners, *ctx.camera, inside));
    standOnPlatform(corners, inside.min.y);
    dropCeiling = band->max.y;
}

// A shape lower than its band would hang in the middle of it, above the
// platform: it comes down (at the same distance) until its lowest corner is at
// the band's foot, where the platform is.
void ShapeFraming::standOnPlatform(const std::vector<glm::vec3>& corners, float foot) {
    if (corners.empty()) return;
    float lowestAtFit = 1.0f;
    for (const glm::vec3& corner : corners)
        lowestAtFit = std::min(
            lowestAtFit, ctx.camera->worldToViewportPoint(board.cubeRoot->position() + corner).y);
    if (lowestAtFit <= foot) return;
    const glm::vec3 up = ctx.camera->rotation * glm::vec3(0, 1, 0);
    // Perspective bends the step a little: a few steps settle it.
    for (int step = 0; step < 8; ++step) {
        const glm::vec3 root = board.cubeRoot->position();
        float lowest = 1.0f;
        for (const glm::vec3& corner : corners)
            lowest = std::min(lowest, ctx.camera->worldToViewportPoint(root + corner).y);
        const float depth = glm::dot(root - ctx.camera->position, ctx.camera->forward());
        const float viewHeight =
            2.0f * depth * std::tan(glm::radians(ctx.camera->fieldOfView) * 0.5f);
        const float drop = (lowest - foot) * viewHeight;
        if (std::abs(drop) <= 1e-5f) return;
        board.cubeRoot->setPosition(root - up * drop);
    }
}

std::optional<engine::UiRect> ShapeFraming::bandInViewport() const {
    std::optional<engine::UiRect> band = PlayScreen::Instance->shapeBand();
    if (!band || !ctx.camera) return std::nullopt;
    glm::vec2 size = board.canvasSize();
    return engine::UiRect{band->min / size + 0.5f, band->max / size + 0.5f};
}

float ShapeFraming::raiseBehindBandTop() const {
    if (!dropCeiling || board.allCubes.empty()) return 0;
    // Every corner starts above the band's top, lifted along the shape's own
    // vertical axis; the highest lift needed is found by halving.
    std::vector<glm::vec3> corners = shapeCorners();
    glm::vec3 root = board.cubeRoot->position();
    glm::vec3 up = board.cubesParent->transformDirection({0, 1, 0});
    auto allAbove = [&](float lift) {
        for (const glm::vec3& corner : corners)
            if (ctx.camera->worldToViewportPoint(root + corner + up * lift).y < *dropCeiling)
                return false;
        return true;
    };
    float low = 0, high = 1;
    while (!allAbove(high) && high < 1000) {
        low = high;
        high *= 2;
    }
    for (int halving = 0; halving < 16; ++halving) {
        float middle = (low + high) * 0.5f;
        (allAbove(middle) ? high : low) = middle;
    }
    return high;
}

}  // namespace game
