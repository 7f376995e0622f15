#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Node;
}

namespace game {

// The arithmetic of turning the shape: drags turn the shadow nodes at once,
// the visible nodes close a fraction of the gap every frame.
class ShapeRotation {
public:
    // deltaTime += (frameTime - deltaTime) * 0.1
    static float smooth(float deltaTime, float frameTime);
    // Degrees per pixel of one drag event: 1/6 at a steady frame rate, more
    // when this frame ran long.
    static float dragScale(float frameTime, float deltaTime);
    // Share of the gap the visible nodes close in one follow step (about 0.27).
    static float followFactor(float frameTime, float deltaTime);
    // Turns the outer shadow about world x by delta.y and the inner one about
    // world y by -delta.x (delta already in degrees, y up): a positive delta
    // moves the face nearest the camera right and up.
    static void turnShadows(engine::Node& rootShadow, engine::Node& subRootShadow,
                            const glm::vec2& delta);
    // Normalised blend of quaternions along the shorter way, t clamped to [0, 1].
    static glm::quat nlerp(const glm::quat& from, const glm::quat& to, float t);
    // Length of the node's local Euler-angle vector, each angle in [0, 360).
    static float eulerLength(const engine::Node& node);
    // True while the two pairs differ by more than 0.1 on that length.
    static bool needsCatchUp(const engine::Node& root, const engine::Node& rootShadow,
                             const engine::Node& subRoot, const engine::Node& subRootShadow);
};

}  // namespace game
