#pragma once

#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace game {

// Cubes sit on physics layer 9; rays that look for cubes use this mask.
constexpr int CubeLayer = 9;
constexpr int CubeLayerMask = 1 << CubeLayer;

struct RayHit {
    engine::Node* node = nullptr;
    glm::vec3 point{0};
    float distance = 0;
};

// Ray casts against colliders; a collider that contains the origin is ignored.
class RayCaster {
public:
    virtual ~RayCaster() = default;
    virtual bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         int layerMask, RayHit& hit) = 0;
};

// An empty world: every ray misses.
class NoColliders : public RayCaster {
public:
    bool raycast(const glm::vec3&, const glm::vec3&, float, int, RayHit&) override { return false; }
};

}  // namespace game
