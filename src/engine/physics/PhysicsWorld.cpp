#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

namespace {

// A parent with at least this many colliders gets its own grid.
constexpr size_t OwnGridMembers = 16;

// World -> a node's axes: the inverse (transpose) of its world turn.
glm::dmat3 axesOf(const Node* node) {
    return glm::transpose(glm::dmat3(glm::mat3_cast(node->rotation())));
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
    buildGrids();
    changed = false;
    builtGeneration = Node::transformGeneration();
}

void PhysicsWorld::buildGrids() {
    // Group the boxes by parent, in the order the colliders joined.
    std::unordered_map<const Node*, size_t> groupOf;
    std::vector<std::pair<const Node*, std::vector<int>>> groups;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Node* parent = boxes[i].node->parent();
        auto [it, added] = groupOf.try_emplace(parent, groups.size());
        if (added) groups.push_back({parent, {}});
        groups[it->second].second.push_back(static_cast<int>(i));
    }
    std::vector<int> loose;
    size_t gridIndex = 0;
    for (auto& [parent, members] : groups) {
        if (!parent || members.size() < OwnGridMembers) {
            loose.insert(loose.end(), members.begin(), members.end());
            continue;
        }
        if (grids.size() <= gridIndex) grids.emplace_back();
        grids[gridIndex++].build(boxes, std::move(members), axesOf(parent));
    }
    if (!loose.empty()) {
        if (grids.size() <= gridIndex) grids.emplace_back();
        grids[gridIndex++].build(boxes, std::move(loose), glm::dmat3(1.0));
    }
    grids.resize(gridIndex);
}

int PhysicsWorld::cellCount() const {
    int cells = 0;
    for (const ColliderGrid& grid : grids)
        cells += grid.cellCount();
    return cells;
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

    // Walk the grids in the order the ray enters them; a grid entered beyond
    // the nearest hit so far cannot hold a nearer one.
    crossed.clear();
    for (size_t g = 0; g < grids.size(); ++g) {
        double enter, exit;
        if (grids[g].clip(o, d, maxDistance, enter, exit))
            crossed.push_back({enter, exit, static_cast<int>(g)});
    }
    if (crossed.size() > 1) std::sort(crossed.begin(), crossed.end());
    int best = -1;
    double bestDistance = maxDistance;
    for (const Crossing& crossing : crossed) {
        if (best >= 0 && crossing.enter > bestDistance) break;
        double t;
        int box = grids[crossing.grid].walk(boxes, o, d, crossing.enter,
                                            std::min(crossing.exit, bestDistance), bestDistance,
                                            layerMask, t);
        if (box >= 0 && (best < 0 || t < bestDistance)) {
            best = box;
            bestDistance = t;
        }
    }
    return fillHit(best, o, d, bestDistance, hit);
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
