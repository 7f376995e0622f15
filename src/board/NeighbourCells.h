#pragma once

#include <cstdint>

#include "board/CellLattice.h"

namespace engine {
class Node;
class PhysicsWorld;
}  // namespace engine

namespace game {

// The visibility test's quick answer. A cube whose 26 neighbour cells each hold
// a unit cube box (under the same parent, unturned, unscaled, on the cube
// layer, in the same physics world) is closed in: every ray out of it enters
// one of them, so it is hidden without casting one. Cells are found from the
// nodes as they are now, never from the board's bookkeeping, so a cube on its
// way somewhere counts only where it really is.
//
// The cells of the last parent asked about are kept until anything anywhere
// moves or is made (Node::transformGeneration).
class NeighbourCells {
public:
    static bool enclosed(const engine::Node& cube, const engine::PhysicsWorld* physics);

private:
    struct Kept {
        const engine::Node* parent = nullptr;
        std::uint64_t generation = 0;
        CellLattice lattice;
    };
    static const CellLattice& cellsOf(const engine::Node& parent);
};

}  // namespace game
