#include "board/CellLattice.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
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
    static_assert(sizeof(T) % 4 == 0);
    using Words = std::array<std::uint32_t, sizeof(T) / 4>;
    return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
}

}  // namespace

bool CellLattice::keyOf(const engine::Node& node, glm::ivec3& key) {
    const glm::vec3 twice = node.localPosition() * 2.0f;
    for (int axis = 0; axis < 3; ++axis) {
        float t = twice[axis];
        if (!(std::abs(t) < 1e6f)) return false;
        // Round half away from zero without a library call.
        int k = static_cast<int>(t + (t < 0 ? -0.5f : 0.5f));
        if (std::abs(t - static_cast<float>(k)) > 2.0f * CellSlack) return false;
        key[axis] = k;
    }
    return true;
}

bool CellLattice::isPlain(const engine::Node& node) {
    return sameBits(node.localRotation(), glm::quat(1, 0, 0, 0)) &&
           sameBits(node.localScale(), glm::vec3(1.0f));
}

size_t CellLattice::indexOf(const glm::ivec3& key) const {
    glm::ivec3 k = (key - lowest) / stride;
    return (static_cast<size_t>(k.z) * extent.y + k.y) * extent.x + k.x;
}

void CellLattice::build(const std::vector<const engine::Node*>& nodes) {
    ready = false;
    placed.clear();
    placed.reserve(nodes.size());
    glm::ivec3 low(0), high(0);
    glm::ivec3 mixed(0);
    for (const engine::Node* node : nodes) {
        glm::ivec3 key;
        if (!isPlain(*node) || !keyOf(*node, key)) continue;
        if (!placed.empty()) mixed |= (key - placed.front().first) & 1;
        low = placed.empty() ? key : glm::min(low, key);
        high = placed.empty() ? key : glm::max(high, key);
        placed.push_back({key, node});
    }
    if (placed.empty()) return;
    stride = glm::ivec3(2) - mixed;
    // A cell of room on every side, so that every neighbour of a filed cube is inside.
    lowest = low - 2;
    extent = (high + 2 - lowest) / stride + 1;
    size_t volume = static_cast<size_t>(extent.x) * extent.y * extent.z;
    if (volume > CellsPerNode * placed.size() + SpareCells) return;
    cells.assign(volume, nullptr);
    for (auto& [key, node] : placed)
        cells[indexOf(key)] = node;
    ready = true;
}

const engine::Node* CellLattice::at(const glm::ivec3& key) const {
    if (!ready) return nullptr;
    glm::ivec3 k = key - lowest;
    if (k.x < 0 || k.y < 0 || k.z < 0 || glm::any(glm::notEqual(k % stride, glm::ivec3(0))))
        return nullptr;
    k /= stride;
    if (k.x >= extent.x || k.y >= extent.y || k.z >= extent.z) return nullptr;
    return cells[(static_cast<size_t>(k.z) * extent.y + k.y) * extent.x + k.x];
}

}  // namespace game
