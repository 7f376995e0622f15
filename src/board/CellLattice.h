#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace game {

// The cubes of one parent that sit on whole cells, looked up by cell. Cells are
// counted in half units (a key is twice the local position), so shapes on
// whole and on half units both fit; a cube counts only where it really is,
// within a hair of its cell, unturned and unscaled. A lattice much larger than
// its cubes (one far outlier) is not made: usable() is false.
class CellLattice {
public:
    // The key of a node that sits on a cell: false when it is between cells.
    static bool keyOf(const engine::Node& node, glm::ivec3& key);
    // Unturned and unscaled, so that its box fills its cell.
    static bool isPlain(const engine::Node& node);

    // Files the nodes given (those plain and on a cell; the others are left out).
    void build(const std::vector<const engine::Node*>& nodes);
    bool usable() const { return ready; }
    // The node on the cell (nullptr for none or outside the lattice).
    const engine::Node* at(const glm::ivec3& key) const;
    // True when each of the 26 cells around the key holds a node that passes
    // (passes(node, its cell's key)).
    template <typename Passes>
    bool surrounded(const glm::ivec3& key, Passes passes) const {
        if (!ready) return false;
        for (int dz = -2; dz <= 2; dz += 2)
            for (int dy = -2; dy <= 2; dy += 2)
                for (int dx = -2; dx <= 2; dx += 2) {
                    if (dx == 0 && dy == 0 && dz == 0) continue;
                    glm::ivec3 cell = key + glm::ivec3(dx, dy, dz);
                    const engine::Node* neighbour = at(cell);
                    if (!neighbour || !passes(*neighbour, cell)) return false;
                }
        return true;
    }

private:
    size_t indexOf(const glm::ivec3& key) const;

    bool ready = false;
    glm::ivec3 lowest{0};
    glm::ivec3 extent{0};
    // Keys of one shape step by 2 on an axis where its cubes all sit on whole
    // units or all on half units; 1 where both kinds are mixed.
    glm::ivec3 stride{1};
    std::vector<const engine::Node*> cells;
    std::vector<std::pair<glm::ivec3, const engine::Node*>> placed;
};

}  // namespace game
