/*
 * Answers whether a cube is walled in on all sides from a lattice of its siblings that is kept
 * between calls. The lattice only proposes neighbours; each one is checked live before it counts,
 * so a stale lattice costs a rebuild, not a wrong yes.
 */
#include "board/NeighbourCells.h"

#include <cstring>
#include <vector>

#include "board/CubeDesp.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"

namespace game {

void NeighbourCells::make(Kept& kept, const engine::Node& parent) {
    kept.parent = &parent;
    kept.generation = engine::Node::transformGeneration();
    kept.destroyed = engine::Node::destroyedCount();
    kept.made = true;
    std::vector<const engine::Node*> children;
    children.reserve(static_cast<size_t>(parent.childCount()));
    for (int i = 0; i < parent.childCount(); ++i)
        children.push_back(parent.child(i));
    kept.lattice.build(children);
}

bool NeighbourCells::enclosed(const engine::Node& cube, const engine::PhysicsWorld* physics) {
    static Kept kept;
    const engine::Node* parent = cube.parent();
    glm::ivec3 key;
    if (!parent || !physics || !CellLattice::keyOf(cube, key)) return false;
    // The lattice holds plain node pointers, so a destroyed node anywhere forces a rebuild before
    // they are followed.
    if (!kept.made || kept.parent != parent || kept.destroyed != engine::Node::destroyedCount())
        make(kept, *parent);
    // Each wall as it is now: the lattice may be older than the last move.
    auto isWall = [parent, physics](const engine::Node& neighbour, const glm::ivec3& cell) {
        glm::ivec3 now;
        if (neighbour.parent() != parent || neighbour.layer != CubeLayer ||
            !CellLattice::isPlain(neighbour) || !CellLattice::keyOf(neighbour, now) || now != cell)
            return false;
        auto* box = neighbour.getComponent<engine::BoxCollider>();
        glm::vec3 unit(1.0f);
        // The size is compared byte for byte, so a box even slightly off 1 does not count as a
        // wall.
        return box && box->world() == physics && box->inWorld() &&
               std::memcmp(&box->size(), &unit, sizeof unit) == 0;
    };
    if (kept.lattice.surrounded(key, isWall)) return true;
    // With no transform changed since the lattice was made, a rebuild would give the same answer.
    if (kept.generation == engine::Node::transformGeneration()) return false;
    make(kept, *parent);
    return kept.lattice.surrounded(key, isWall);
}

}  // namespace game
