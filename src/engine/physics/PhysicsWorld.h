#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ColliderGrid.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BoxCollider;

// The ray casts of one scene. Box colliders join it while they are enabled.
// Each collider keeps its box's world pose with the node's chainStamp; a cast
// first makes again the boxes of the colliders that moved (or joined, or
// changed size) and nothing else, so a tap that moves one cube re-makes one
// box. A node's layer is read at each cast.
//
// Boxes that share a parent with many others (the shape's cubes, the pool's
// parked cubes) get a grid of their own, on the parent's axes; the rest share
// one grid on the world's axes. So a pile of parked cubes far away does not
// stretch the shape's grid, and square cubes under a turned parent fill whole
// cells. A cast walks the grids it crosses, nearest first. A box that moves
// leaves its grid and waits among a few loose boxes that every cast tests;
// when too many wait, the grids are built again.
//
// Casts ignore every collider that holds the ray's origin, so a ray cast from
// inside a cube sees past its own box. Main thread only.
class PhysicsWorld {
public:
    PhysicsWorld() = default;
    // Colliders that outlive their world stop using it.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest collider on layerMask (bit n = layer n) that the ray enters
    // within maxDistance (may be infinite). False, with hit untouched, for none
    // or for a zero direction.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit& hit);
    // The same answer by testing every box; for tests and benchmarks.
    bool raycastBruteForce(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit);

    // Brings the boxes and grids up to date now instead of at the next cast.
    void refresh();

    int colliderCount() const { return static_cast<int>(colliders.size()); }
    // The grids of the last refresh and their cells, for benchmarks; loose
    // boxes wait outside every grid; rebuilds counts every building of the grids.
    int gridCount() const { return static_cast<int>(grids.size()); }
    int cellCount() const;
    int looseCount() const { return static_cast<int>(loose.size()); }
    int rebuilds() const { return rebuildCount; }

private:
    friend class BoxCollider;
    void add(BoxCollider* collider);
    void remove(BoxCollider* collider);
    void markChanged() { changed = true; }
    bool fillHit(const OrientedBox* box, const glm::dvec3& origin, const glm::dvec3& direction,
                 double distance, RaycastHit& hit) const;
    static bool normalise(const glm::vec3& direction, glm::dvec3& unit);
    // Takes a collider out of its grid or out of the loose boxes.
    void unfile(BoxCollider* collider);
    void makeLoose(BoxCollider* collider);
    void buildGrids();

    std::vector<BoxCollider*> colliders;
    std::vector<ColliderGrid> grids;
    std::vector<BoxCollider*> loose;
    // Grids the current ray crosses, in the order it enters them.
    struct Crossing {
        double enter, exit;
        int grid;
        bool operator<(const Crossing& other) const { return enter < other.enter; }
    };
    std::vector<Crossing> crossed;
    bool changed = true;
    std::uint64_t builtGeneration = 0;
    int rebuildCount = 0;
};

}  // namespace engine
