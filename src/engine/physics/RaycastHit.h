#pragma once

#include <glm/glm.hpp>

namespace engine {

class BoxCollider;
class Node;

// What a ray cast found: the nearest collider along the ray.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
    // From the ray's origin to the point, in world units.
    float distance = 0;
    // Where the ray enters the box, in world space.
    glm::vec3 point{0.0f};
};

}  // namespace engine
