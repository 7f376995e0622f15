#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Node;
class PhysicsWorld;
}  // namespace engine

namespace game {

// The visibility test's quick answer. A cube whose 26 neighbour cells each hold
// a unit cube box (under the same parent, unturned, unscaled, on the cube
// layer, in the same physics world) is closed in: every ray out of it enters
// one of them, so it is hidden without casting one. Whole cells are found from
// the nodes as they are now, never from the board's bookkeeping, so a cube on
// its way somewhere counts only where it really is.
//
// The cells of the last parent asked about are kept until anything anywhere
// moves or is made (Node::transformGeneration).
class NeighbourCells {
public:
    static bool enclosed(const engine::Node& cube, const engine::PhysicsWorld* physics);

private:
    struct Cells {
        const engine::Node* parent = nullptr;
        std::uint64_t generation = 0;
        bool usable = false;
        glm::ivec3 lowest{0};
        glm::ivec3 extent{0};
        std::vector<const engine::Node*> nodes;
        const engine::Node*& at(const glm::ivec3& key) {
            glm::ivec3 k = key - lowest;
            return nodes[(static_cast<size_t>(k.z) * extent.y + k.y) * extent.x + k.x];
        }
        bool inside(const glm::ivec3& key) const {
            glm::ivec3 k = key - lowest;
            return k.x >= 0 && k.y >= 0 && k.z >= 0 && k.x < extent.x && k.y < extent.y &&
                   k.z < extent.z;
        }
    };
    // A node's cell in half units (twice its local position), when it sits on one.
    static bool keyOf(const engine::Node& node, glm::ivec3& key);
    static Cells& cellsOf(const engine::Node& parent);
};

}  // namespace game
