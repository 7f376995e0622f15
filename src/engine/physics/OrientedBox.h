#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class BoxCollider;
class Node;

// A collider's box frozen at one pose: the map from world space into the box's
// own frame, where the box is the unit cube centred on the origin, and its
// bounds in some axis frame for the grid. Ray tests run in double precision.
struct OrientedBox {
    // boxMatrix maps the unit cube to the world (node world matrix times size).
    static OrientedBox fromMatrix(const glm::mat4& boxMatrix, BoxCollider* collider, Node* node);

    // The box's bounds after turning the world by toFrame (a pure rotation).
    void boundsIn(const glm::dmat3& toFrame, glm::dvec3& lo, glm::dvec3& hi) const;

    // Distance along the ray (direction of unit length) to where it enters the
    // box, when it does so within maxDistance. A box holding the origin is no hit.
    bool intersect(const glm::dvec3& origin, const glm::dvec3& direction, double maxDistance,
                   double& distance) const;

    bool inMask(std::uint32_t layerMask) const;

    glm::dmat3 worldToBox{1.0};
    glm::dvec3 worldToBoxOffset{0.0};
    glm::dvec3 centre{0.0};
    // Columns are the box's edge vectors in world space (each a full edge).
    glm::dmat3 edges{1.0};
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
};

}  // namespace engine
