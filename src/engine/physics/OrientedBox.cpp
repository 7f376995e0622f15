#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Boxes are a hair larger than their size so that a ray along the seam of two
// touching boxes, or through their shared edge, hits one of them despite
// rounding (relative to the box's size).
constexpr double HalfExtent = 0.5 * (1.0 + 1e-4);

}  // namespace

OrientedBox OrientedBox::fromMatrix(const glm::mat4& boxMatrix, BoxCollider* collider, Node* node) {
    OrientedBox box;
    glm::dmat4 m(boxMatrix);
    box.edges = glm::dmat3(m);
    box.centre = glm::dvec3(m[3]);
    // A flat box (zero scale) has no inside; keep it out of every ray's way.
    if (std::abs(glm::determinant(box.edges)) < 1e-18) {
        box.worldToBox = glm::dmat3(0.0);
        box.worldToBoxOffset = glm::dvec3(std::numeric_limits<double>::infinity());
    } else {
        box.worldToBox = glm::inverse(box.edges);
        box.worldToBoxOffset = -(box.worldToBox * box.centre);
    }
    box.collider = collider;
    box.node = node;
    return box;
}

void OrientedBox::boundsIn(const glm::dmat3& toFrame, glm::dvec3& lo, glm::dvec3& hi) const {
    glm::dmat3 e = toFrame * edges;
    glm::dvec3 c = toFrame * centre;
    glm::dvec3 half(0.0);
    for (int col = 0; col < 3; ++col)
        half += glm::abs(e[col]) * 0.5;
    lo = c - half;
    hi = c + half;
}

bool OrientedBox::intersect(const glm::dvec3& origin, const glm::dvec3& direction,
                            double maxDistance, double& distance) const {
    glm::dvec3 o = worldToBox * origin + worldToBoxOffset;
    glm::dvec3 d = worldToBox * direction;
    // The collider the ray starts in (a cube's own box) is not in its way.
    if (std::abs(o.x) <= HalfExtent && std::abs(o.y) <= HalfExtent && std::abs(o.z) <= HalfExtent)
        return false;

    // Slab test in the box's frame: world distances carry over because the
    // map is affine and the world direction has unit length.
    double enter = 0.0;
    double exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-300) {
            if (std::abs(o[axis]) > HalfExtent) return false;
            continue;
        }
        double inv = 1.0 / d[axis];
        double t1 = (-HalfExtent - o[axis]) * inv;
        double t2 = (HalfExtent - o[axis]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) enter = t1;
        if (t2 < exit) exit = t2;
        if (enter > exit) return false;
    }
    distance = enter;
    return true;
}

bool OrientedBox::inMask(std::uint32_t layerMask) const {
    int layer = node->layer;
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
}

}  // namespace engine
