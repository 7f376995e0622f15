/*
 * Finds the nearest box a ray enters, testing a few boxes directly and the rest through grids. A
 * cast first runs refresh, which recomputes the boxes of moved, resized or new colliders and puts
 * them on the loose list; when too many wait there, or a grid has lost too many members,
 * buildGrids files the whole set again. The colliders carry their own places (slot, grid, member),
 * which the methods here must keep in step with the lists. Grids point at the boxes inside the
 * colliders, so a collider has to be removed before it dies.
 */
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
// Moved boxes wait outside the grids, tested by every cast, until there are
// more than this many of them; then the grids are built again.
constexpr size_t MaxLoose = 16;

// World -> a node's axes: the inverse (transpose) of its world turn.
glm::dmat3 axesOf(const Node* node) {
    return glm::transpose(glm::dmat3(glm::mat3_cast(node->rotation())));
}

}  // namespace

// Colliders may outlive the world: with the pointer cleared, their destructors no longer call into
// it.
PhysicsWorld::~PhysicsWorld() {
    for (BoxCollider* collider : colliders) {
        collider->physicsWorld = nullptr;
        collider->slot = -1;
        collider->grid = -1;
        collider->member = -1;
    }
}

// Only joins the list; the box is computed and placed by the next refresh, which the changed flag
// forces.
void PhysicsWorld::add(BoxCollider* collider) {
    if (collider->slot >= 0) return;
    collider->slot = static_cast<int>(colliders.size());
    colliders.push_back(collider);
    changed = true;
}

void PhysicsWorld::remove(BoxCollider* collider) {
    int slot = collider->slot;
    if (slot < 0) return;
    unfile(collider);
    // The last collider fills the hole: removing slot 1 of 4 moves slot 3 there. If the removed
    // one is itself last, it is given its slot again here, so the -1 must come afterwards.
    colliders[slot] = colliders.back();
    colliders[slot]->slot = slot;
    colliders.pop_back();
    collider->slot = -1;
    changed = true;
}

// The meaning of member depends on grid: with a grid it is a place in that grid, without one a
// place in the loose list, and -1 for both means not filed. Dropping from a grid leaves the other
// members' places valid.
void PhysicsWorld::unfile(BoxCollider* collider) {
    if (collider->grid >= 0) {
        grids[collider->grid].drop(collider->member);
    } else if (collider->member >= 0) {
        BoxCollider* last = loose.back();
        loose[collider->member] = last;
        last->member = collider->member;
        loose.pop_back();
    }
    collider->grid = -1;
    collider->member = -1;
}

void PhysicsWorld::makeLoose(BoxCollider* collider) {
    // Unfiling first takes the box out of the grid cells chosen for its old pose.
    unfile(collider);
    collider->member = static_cast<int>(loose.size());
    loose.push_back(collider);
}

void PhysicsWorld::refresh() {
    if (!changed && builtGeneration == Node::transformGeneration()) return;
    // Colliders of one parent usually follow each other: its chain is read once.
    const Node* lastParent = nullptr;
    std::uint64_t lastParentStamp = 0;
    for (BoxCollider* collider : colliders) {
        Node* node = collider->node();
        // The later of the node's own stamp and its parent's chain stamp dates the box: 7 and 9
        // give 9, so a box made at 7 is computed again.
        std::uint64_t stamp = node->poseStamp();
        if (const Node* parent = node->parent()) {
            if (parent != lastParent) {
                lastParent = parent;
                lastParentStamp = parent->chainStamp();
            }
            stamp = std::max(stamp, lastParentStamp);
        }
        // A collider that was disabled and enabled again without moving keeps its computed box but
        // still needs a place.
        bool filed = collider->grid >= 0 || collider->member >= 0;
        if (stamp == collider->boxStamp && filed) continue;
        if (stamp != collider->boxStamp) {
            collider->box = OrientedBox::fromMatrix(
                glm::scale(node->localToWorldMatrix(), collider->size()), collider, node);
            collider->boxStamp = stamp;
        }
        makeLoose(collider);
    }
    // 16 loose boxes are left waiting, a 17th triggers the rebuild. A grid of 20 triggers it at 11
    // dropped, not at 10.
    bool rebuild = loose.size() > MaxLoose;
    for (const ColliderGrid& grid : grids)
        rebuild = rebuild || grid.droppedCount() * 2 > grid.memberCount();
    if (rebuild) buildGrids();
    changed = false;
    builtGeneration = Node::transformGeneration();
}

void PhysicsWorld::buildGrids() {
    ++rebuildCount;
    // Group the boxes by parent, in the order the colliders joined.
    std::unordered_map<const Node*, size_t> groupOf;
    // The map only finds a group's index; the vector keeps the order, so grids do not depend on
    // hash order.
    std::vector<std::pair<const Node*, std::vector<BoxCollider*>>> groups;
    for (BoxCollider* collider : colliders) {
        const Node* parent = collider->node()->parent();
        auto [it, added] = groupOf.try_emplace(parent, groups.size());
        if (added) groups.push_back({parent, {}});
        groups[it->second].second.push_back(collider);
    }
    std::vector<BoxCollider*> rest;
    size_t gridIndex = 0;
    // Overwrites grids from index 0 and sets the places directly, without unfile. That holds
    // because every collider is in some group and gets a new place, and the loose list is emptied
    // at the end.
    auto file = [&](const std::vector<BoxCollider*>& members, const glm::dmat3& frame) {
        if (grids.size() <= gridIndex) grids.emplace_back();
        std::vector<const OrientedBox*> boxes;
        boxes.reserve(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            members[i]->grid = static_cast<int>(gridIndex);
            members[i]->member = static_cast<int>(i);
            boxes.push_back(&members[i]->box);
        }
        grids[gridIndex++].build(std::move(boxes), frame);
    };
    for (auto& [parent, members] : groups) {
        // Colliders without a parent and families of up to 15 share one grid along the world axes.
        if (!parent || members.size() < OwnGridMembers) {
            rest.insert(rest.end(), members.begin(), members.end());
            continue;
        }
        file(members, axesOf(parent));
    }
    if (!rest.empty()) file(rest, glm::dmat3(1.0));
    grids.resize(gridIndex);
    loose.clear();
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
    // Written as a negation so that a NaN length fails too. A direction of (3, 0, 4) has length 5
    // and becomes (0.6, 0, 0.8).
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    unit = d / length;
    return true;
}

// Leaves hit untouched when there is no box, as do the early returns of the casts.
bool PhysicsWorld::fillHit(const OrientedBox* box, const glm::dvec3& origin,
                           const glm::dvec3& direction, double distance, RaycastHit& hit) const {
    if (!box) return false;
    hit.collider = box->collider;
    hit.node = box->node;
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

    // The loose boxes first; then the grids in the order the ray enters them.
    // A grid entered beyond the nearest hit so far cannot hold a nearer one.
    const OrientedBox* best = nullptr;
    double bestDistance = maxDistance;
    for (const BoxCollider* collider : loose) {
        const OrientedBox& box = collider->box;
        double t;
        // Without a best yet, a hit exactly at maxDistance counts; after that only a strictly
        // nearer one wins, so the first of two equal hits stays.
        if (box.inMask(layerMask) && box.intersect(o, d, bestDistance, t) &&
            (!best || t < bestDistance)) {
            best = &box;
            bestDistance = t;
        }
    }
    crossed.clear();
    for (size_t g = 0; g < grids.size(); ++g) {
        double enter, exit;
        // Clipping to the nearest loose hit already leaves out grids that begin beyond it.
        if (grids[g].clip(o, d, bestDistance, enter, exit))
            crossed.push_back({enter, exit, static_cast<int>(g)});
    }
    if (crossed.size() > 1) std::sort(crossed.begin(), crossed.end());
    for (const Crossing& crossing : crossed) {
        // With a hit at 4, a grid entered at 5 ends the loop, since the later ones are entered no
        // sooner.
        if (best && crossing.enter > bestDistance) break;
        double t;
        // The exit was clipped before earlier grids gave nearer hits, so it is cut again to
        // shorten the walk.
        const OrientedBox* box =
            grids[crossing.grid].walk(o, d, crossing.enter, std::min(crossing.exit, bestDistance),
                                      bestDistance, layerMask, t);
        if (box && (!best || t < bestDistance)) {
            best = box;
            bestDistance = t;
        }
    }
    return fillHit(best, o, d, bestDistance, hit);
}

// Tests every registered box without the grids, but still needs refresh to bring the boxes up to
// date. The distance rule is the same as in raycast; between boxes entered at equal distance it
// may name another one, as it goes through them in list order.
bool PhysicsWorld::raycastBruteForce(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
    glm::dvec3 d;
    if (!normalise(direction, d) || !(maxDistance >= 0)) return false;
    refresh();
    glm::dvec3 o(origin);
    const OrientedBox* best = nullptr;
    double bestDistance = maxDistance;
    for (const BoxCollider* collider : colliders) {
        const OrientedBox& box = collider->box;
        double t;
        if (box.inMask(layerMask) && box.intersect(o, d, bestDistance, t) &&
            (!best || t < bestDistance)) {
            best = &box;
            bestDistance = t;
        }
    }
    return fillHit(best, o, d, bestDistance, hit);
}

}  // namespace engine
