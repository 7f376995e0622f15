#include "board/NeighbourCells.h"

#include <cstring>
#include <vector>

#include "board/CubeDesp.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"

namespace game {

const CellLattice& NeighbourCells::cellsOf(const engine::Node& parent) {
    static Kept kept;
    if (kept.parent == &parent && kept.generation == engine::Node::transformGeneration())
        return kept.lattice;
    kept.parent = &parent;
    kept.generation = engine::Node::transformGeneration();
    std::vector<const engine::Node*> children;
    children.reserve(static_cast<size_t>(parent.childCount()));
    for (int i = 0; i < parent.childCount(); ++i)
        children.push_back(parent.child(i));
    kept.lattice.build(children);
    return kept.lattice;
}

bool NeighbourCells::enclosed(const engine::Node& cube, const engine::PhysicsWorld* physics) {
    const engine::Node* parent = cube.parent();
    glm::ivec3 key;
    if (!parent || !physics || !CellLattice::keyOf(cube, key)) return false;
    // A node's layer and collider can change without a move: they are read now.
    return cellsOf(*parent).surrounded(key, [physics](const engine::Node& neighbour) {
        if (neighbour.layer != CubeLayer) return false;
        auto* box = neighbour.getComponent<engine::BoxCollider>();
        glm::vec3 unit(1.0f);
        return box && box->world() == physics && box->inWorld() &&
               std::memcmp(&box->size(), &unit, sizeof unit) == 0;
    });
}

}  // namespace game
