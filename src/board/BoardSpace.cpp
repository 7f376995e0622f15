#include "board/BoardSpace.h"

#include <limits>

#include "board/CubeDesp.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace game {

glm::vec2 BoardSpace::canvasPosition(const glm::vec3& world) const {
    glm::vec3 viewport = ctx.camera->worldToViewportPoint(world);
    return (glm::vec2(viewport) - glm::vec2(0.5f)) * canvasSize();
}

glm::vec2 BoardSpace::canvasSize() const {
    if (auto* canvas = ctx.canvas ? ctx.canvas->getComponent<engine::Canvas>() : nullptr)
        return canvas->size();
    return engine::Canvas::ReferenceSize;
}

glm::vec3 BoardSpace::viewportPointOf(const glm::vec3& world) const {
    return ctx.camera ? ctx.camera->worldToViewportPoint(world) : glm::vec3(0.5f);
}

CubeDesp* BoardSpace::cubeAt(const glm::vec2& screen) const {
    engine::Ray ray = ctx.camera->screenPointToRay(screen);
    engine::RaycastHit hit;
    if (!ctx.physics->raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                              CubeLayerMask, hit) ||
        !hit.node)
        return nullptr;
    return hit.node->getComponent<CubeDesp>();
}

}  // namespace game
