#include "board/CellLattice.h"

#include <cstring>

#include "engine/core/Node.h"

namespace game {

namespace {

// How far (in cube widths) a box may sit from its cell and still count there.
// Touching boxes overlap by the colliders' hair of 1e-4 of a width; two boxes
// each this far apart still overlap.
constexpr float CellSlack = 1e-5f;
// The lattice is kept in one array while it is not much larger than its cubes.
constexpr size_t CellsPerNode = 64;
constexpr size_t SpareCells = 4096;

template <typename T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool CellLattice::keyOf(const engine::Node& node, glm::ivec3& key) {
    glm::vec3 twice = node.localPosition() * 2.0f;
    glm::vec3 nearest = glm::round(twice);
    if (glm::any(glm::greaterThan(glm::abs(twice - nearest), glm::vec3(2.0f * CellSlack))))
        return false;
    if (glm::any(glm::greaterThan(glm::abs(nearest), glm::vec3(1e6f)))) return false;
    key = glm::ivec3(nearest);
    return true;
}

bool CellLattice::isPlain(const engine::Node& node) {
    return sameBits(node.localRotation(), glm::quat(1, 0, 0, 0)) &&
           sameBits(node.localScale(), glm::vec3(1.0f));
}

void CellLattice::build(const std::vector<const engine::Node*>& nodes) {
    ready = false;
    std::vector<std::pair<glm::ivec3, const engine::Node*>> placed;
    placed.reserve(nodes.size());
    glm::ivec3 low(0), high(0);
    for (const engine::Node* node : nodes) {
        glm::ivec3 key;
        if (!isPlain(*node) || !keyOf(*node, key)) continue;
        low = placed.empty() ? key : glm::min(low, key);
        high = placed.empty() ? key : glm::max(high, key);
        placed.push_back({key, node});
    }
    if (placed.empty()) return;
    // A cell of room on every side, so that every neighbour of a filed cube is inside.
    lowest = low - 2;
    extent = high - low + 5;
    size_t volume = static_cast<size_t>(extent.x) * extent.y * extent.z;
    if (volume > CellsPerNode * placed.size() + SpareCells) return;
    cells.assign(volume, nullptr);
    for (auto& [key, node] : placed) {
        glm::ivec3 k = key - lowest;
        cells[(static_cast<size_t>(k.z) * extent.y + k.y) * extent.x + k.x] = node;
    }
    ready = true;
}

const engine::Node* CellLattice::at(const glm::ivec3& key) const {
    if (!ready) return nullptr;
    glm::ivec3 k = key - lowest;
    if (k.x < 0 || k.y < 0 || k.z < 0 || k.x >= extent.x || k.y >= extent.y || k.z >= extent.z)
        return nullptr;
    return cells[(static_cast<size_t>(k.z) * extent.y + k.y) * extent.x + k.x];
}

}  // namespace game
