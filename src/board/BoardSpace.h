#pragma once

#include <glm/glm.hpp>

#include "board/BoardContext.h"

namespace game {

class CubeDesp;

// Where things of the board are: world points on the interface canvas and in
// the viewport, and the cube under a point of the screen.
class BoardSpace {
public:
    // The context's camera, canvas and physics, as they are at each call.
    explicit BoardSpace(const BoardContext& ctx) : ctx(ctx) {}

    // A world point's position on the interface canvas (the canvas middle is 0).
    glm::vec2 canvasPosition(const glm::vec3& world) const;
    // The interface canvas's size in its own units.
    glm::vec2 canvasSize() const;
    // The viewport point of a world point (the middle without a camera).
    glm::vec3 viewportPointOf(const glm::vec3& world) const;
    // The cube of a node hit by a ray through the screen point, or none.
    CubeDesp* cubeAt(const glm::vec2& screen) const;

private:
    const BoardContext& ctx;
};

}  // namespace game
