#include "board/ShapeRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace game {

float ShapeRotation::smooth(float deltaTime, float frameTime) {
    return deltaTime + (frameTime - deltaTime) * 0.1f;
}

float ShapeRotation::dragScale(float frameTime, float deltaTime) {
    if (deltaTime <= 0) return 0;
    return frameTime * 5.0f * (1.0f / deltaTime) / 30.0f;
}

float ShapeRotation::followFactor(float frameTime, float deltaTime) {
    if (deltaTime <= 0) return frameTime > 0 ? 1.0f : 0.0f;
    return frameTime * 8.0f * (1.0f / deltaTime) / 30.0f;
}

void ShapeRotation::turnShadows(engine::Node& rootShadow, engine::Node& subRootShadow,
                                const glm::vec2& delta) {
    // World axes, so that the turn does not follow the shape's own tilt.
    rootShadow.rotate({delta.y, 0, 0}, true);
    subRootShadow.rotate({0, -delta.x, 0}, true);
}

glm::quat ShapeRotation::nlerp(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::quat target = glm::dot(from, to) < 0 ? -to : to;
    return glm::normalize(
        glm::quat(from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t,
                  from.y + (target.y - from.y) * t, from.z + (target.z - from.z) * t));
}

float ShapeRotation::eulerLength(const engine::Node& node) {
    return glm::length(node.localEulerAngles());
}

bool ShapeRotation::needsCatchUp(const engine::Node& root, const engine::Node& rootShadow,
                                 const engine::Node& subRoot, const engine::Node& subRootShadow) {
    if (std::abs(eulerLength(rootShadow) - eulerLength(root)) > 0.1f) return true;
    return std::abs(eulerLength(subRootShadow) - eulerLength(subRoot)) > 0.1f;
}

}  // namespace game
