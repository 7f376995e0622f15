#include "board/NeighbourCells.h"

#include <cmath>
#include <cstring>

#include "board/CubeDesp.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"

namespace game {

namespace {

// How far (in cube widths) a box may sit from its cell and still close it.
// Touching boxes overlap by the colliders' hair of 1e-4 of a width; two boxes
// each this far apart still overlap.
constexpr float CellSlack = 1e-5f;
// A shape's cells are kept in one array while it is not much larger than the
// nodes themselves.
constexpr size_t CellsPerNode = 64;
constexpr size_t SpareCells = 4096;

const glm::quat Unturned(1, 0, 0, 0);

template <typename T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A node that fills its whole cell: unturned, unscaled. (Its layer can change
// without a move, so the query reads it.)
bool isPlainCube(const engine::Node& node) {
    return sameBits(node.localRotation(), Unturned) && sameBits(node.localScale(), glm::vec3(1.0f));
}

}  // namespace

bool NeighbourCells::keyOf(const engine::Node& node, glm::ivec3& key) {
    glm::vec3 twice = node.localPosition() * 2.0f;
    glm::vec3 nearest = glm::round(twice);
    if (glm::any(glm::greaterThan(glm::abs(twice - nearest), glm::vec3(2.0f * CellSlack))))
        return false;
    if (glm::any(glm::greaterThan(glm::abs(nearest), glm::vec3(1e6f)))) return false;
    key = glm::ivec3(nearest);
    return true;
}

NeighbourCells::Cells& NeighbourCells::cellsOf(const engine::Node& parent) {
    static Cells cells;
    if (cells.parent == &parent && cells.generation == engine::Node::transformGeneration())
        return cells;
    cells.parent = &parent;
    cells.generation = engine::Node::transformGeneration();
    cells.usable = false;

    std::vector<std::pair<glm::ivec3, const engine::Node*>> placed;
    glm::ivec3 low(0), high(0);
    for (int i = 0; i < parent.childCount(); ++i) {
        const engine::Node* child = parent.child(i);
        glm::ivec3 key;
        if (!isPlainCube(*child) || !keyOf(*child, key)) continue;
        low = placed.empty() ? key : glm::min(low, key);
        high = placed.empty() ? key : glm::max(high, key);
        placed.push_back({key, child});
    }
    if (placed.empty()) return cells;
    // One cell of room on every side, so that a cube's neighbours are always inside.
    cells.lowest = low - 2;
    cells.extent = high - low + 5;
    size_t volume = static_cast<size_t>(cells.extent.x) * cells.extent.y * cells.extent.z;
    if (volume > CellsPerNode * placed.size() + SpareCells) return cells;
    cells.nodes.assign(volume, nullptr);
    for (auto& [key, node] : placed)
        cells.at(key) = node;
    cells.usable = true;
    return cells;
}

bool NeighbourCells::enclosed(const engine::Node& cube, const engine::PhysicsWorld* physics) {
    const engine::Node* parent = cube.parent();
    glm::ivec3 key;
    // Only a cube that sits square in its cell is one of the grid's; a cube on
    // its way to the tray (turned, scaled) may lie anywhere, even at the grid's
    // edge, so every neighbour is looked up only inside the grid.
    if (!parent || !physics || !isPlainCube(cube) || !keyOf(cube, key)) return false;
    Cells& cells = cellsOf(*parent);
    if (!cells.usable || !cells.inside(key)) return false;
    for (int dz = -2; dz <= 2; dz += 2)
        for (int dy = -2; dy <= 2; dy += 2)
            for (int dx = -2; dx <= 2; dx += 2) {
                if (dx == 0 && dy == 0 && dz == 0) continue;
                const glm::ivec3 at = key + glm::ivec3(dx, dy, dz);
                if (!cells.inside(at)) return false;
                const engine::Node* neighbour = cells.at(at);
                if (!neighbour || neighbour->layer != CubeLayer) return false;
                auto* box = neighbour->getComponent<engine::BoxCollider>();
                if (!box || box->world() != physics || !box->inWorld() ||
                    !sameBits(box->size(), glm::vec3(1.0f)))
                    return false;
            }
    return true;
}

}  // namespace game
