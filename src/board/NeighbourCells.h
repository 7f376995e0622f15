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
// one of them, so it is hidden without casting one.
//
// The cells of the last parent asked about are kept as a lattice, and every
// neighbour found there is checked as it is now (its parent, its cell, its
// pose, its layer and collider), so a kept lattice can only fail to find a
// wall, never find one that is not there. When it fails while something moved
// since it was made, it is made again and asked once more. It is never used
// once any node was destroyed after it was made.
class NeighbourCells {
public:
    static bool enclosed(const engine::Node& cube, const engine::PhysicsWorld* physics);

private:
    struct Kept {
        const engine::Node* parent = nullptr;
        std::uint64_t generation = 0;
        std::uint64_t destroyed = 0;
        bool made = false;
        CellLattice lattice;
    };
    static void make(Kept& kept, const engine::Node& parent);
};

}  // namespace game
