#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

namespace {

// The grid's axes: those of the parent that most colliders hang under (the
// shape's root for the cubes), so that cubes sitting square under a turned
// parent fill whole cells. Any frame gives the same answers.
glm::dmat3 gridFrame(const std::vector<BoxCollider*>& colliders) {
    std::unordered_map<const Node*, int> counts;
    const Node* common = nullptr;
    int most = 0;
    for (BoxCollider* collider : colliders) {
        const Node* parent = collider->node()->parent();
        if (!parent) continue;
        int n = ++counts[parent];
        if (n > most) {
            most = n;
            common = parent;
        }
    }
    if (!common) return glm::dmat3(1.0);
    // World -> parent axes is the inverse (transpose) of the parent's turn.
    return glm::transpose(glm::dmat3(glm::mat3_cast(common->rotation())));
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    for (BoxCollider* collider : colliders) {
        collider->physicsWorld = nullptr;
        collider->slot = -1;
    }
}

void PhysicsWorld::add(BoxCollider* collider) {
    if (collider->slot >= 0) return;
    collider->slot = static_cast<int>(colliders.size());
    colliders.push_back(collider);
    changed = true;
}

void PhysicsWorld::remove(BoxCollider* collider) {
    int slot = collider->slot;
    if (slot < 0) return;
    colliders[slot] = colliders.back();
    colliders[slot]->slot = slot;
    colliders.pop_back();
    collider->slot = -1;
    changed = true;
}

void PhysicsWorld::refresh() {
    if (!changed && builtGeneration == Node::transformGeneration()) return;
    boxes.clear();
    boxes.reserve(colliders.size());
    for (BoxCollider* collider : colliders) {
        Node* node = collider->node();
        glm::mat4 matrix = glm::scale(node->localToWorldMatrix(), collider->size());
        boxes.push_back(OrientedBox::fromMatrix(matrix, collider, node));
    }
    cellGrid.build(boxes, gridFrame(colliders));
    changed = false;
    builtGeneration = Node::transformGeneration();
}

bool PhysicsWorld::normalise(const glm::vec3& direction, glm::dvec3& unit) {
    glm::dvec3 d(direction);
    double length = glm::length(d);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    unit = d / length;
    return true;
}

bool PhysicsWorld::fillHit(int box, const glm::dvec3& origin, const glm::dvec3& direction,
                           double distance, RaycastHit& hit) const {
    if (box < 0) return false;
    hit.collider = boxes[box].collider;
    hit.node = boxes[box].node;
    hit.distance = static_cast<float>(distance);
    hit.point = glm::vec3(origin + direction * distance);
    return true;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit) {
    glm::dvec3 d;
    if (!normalise(direction, d) || !(maxDistance >= 0)) return false;
    refresh();
    glm::dvec3 o(origin);
    double distance = 0;
    int box = cellGrid.raycast(boxes, o, d, maxDistance, layerMask, distance);
    return fillHit(box, o, d, distance, hit);
}

bool PhysicsWorld::raycastBruteForce(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
    glm::dvec3 d;
    if (!normalise(direction, d) || !(maxDistance >= 0)) return false;
    refresh();
    glm::dvec3 o(origin);
    int best = -1;
    double bestDistance = maxDistance;
    for (size_t i = 0; i < boxes.size(); ++i) {
        double t;
        if (boxes[i].inMask(layerMask) && boxes[i].intersect(o, d, bestDistance, t) &&
            (best < 0 || t < bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = t;
        }
    }
    return fillHit(best, o, d, bestDistance, hit);
}

}  // namespace engine
