#include "board/ShapeCorners.h"

#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace game {

namespace {

// A shape spread far wider than its cubes keeps its corners in a set instead.
constexpr size_t LatticePerCorner = 64;

// The lattice of a shape's corners. Corners of cells on whole or half units
// lie on whole or half units, every corner of one shape alike on each axis:
// lattice point i stands for the corner at (lowest + 2 i) / 2.
struct Lattice {
    glm::ivec3 lowest{0};
    glm::ivec3 extent{0};
    std::vector<unsigned char> filled;

    size_t indexOf(int x, int y, int z) const {
        return (static_cast<size_t>(x) * extent.y + y) * extent.z + z;
    }
    bool at(int x, int y, int z) const { return filled[indexOf(x, y, z)] != 0; }
    glm::vec3 corner(int x, int y, int z) const {
        return glm::vec3(lowest + 2 * glm::ivec3(x, y, z)) * 0.5f;
    }
};

// A cell's place in half units, when it sits on whole or half units.
bool halfUnits(const glm::vec3& cell, glm::ivec3& key) {
    glm::vec3 twice = cell * 2.0f;
    if (glm::any(glm::greaterThan(glm::abs(twice), glm::vec3(1e6f)))) return false;
    key = glm::ivec3(twice);
    return glm::vec3(key) == twice;
}

// False when some cell is off the half-unit lattice, cells of both kinds are
// mixed on an axis, or the lattice would be too large.
bool latticeOf(const std::vector<glm::vec3>& cells, Lattice& lattice) {
    if (cells.empty()) return false;
    std::vector<glm::ivec3> keys(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        if (!halfUnits(cells[i], keys[i])) return false;
    glm::ivec3 low = keys.front(), high = keys.front();
    for (const glm::ivec3& key : keys) {
        if (glm::any(glm::notEqual((key - keys.front()) & 1, glm::ivec3(0)))) return false;
        low = glm::min(low, key);
        high = glm::max(high, key);
    }
    // Corners are half a unit (one key step) either side of the cell.
    lattice.lowest = low - 1;
    lattice.extent = (high - low) / 2 + 2;
    size_t volume = static_cast<size_t>(lattice.extent.x) * lattice.extent.y * lattice.extent.z;
    if (volume > LatticePerCorner * cells.size() + 64) return false;
    lattice.filled.assign(volume, 0);
    for (const glm::ivec3& key : keys) {
        glm::ivec3 k = (key - low) / 2;
        for (int c = 0; c < 8; ++c)
            lattice.filled[lattice.indexOf(k.x + (c & 1), k.y + (c >> 1 & 1), k.z + (c >> 2 & 1))] =
                1;
    }
    return true;
}

glm::vec3 cornerOf(const glm::vec3& cell, int c) {
    return cell + glm::vec3(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f);
}

std::vector<glm::vec3> inSet(const std::vector<glm::vec3>& cells) {
    std::set<std::tuple<float, float, float>> corners;
    for (const glm::vec3& cell : cells)
        for (int c = 0; c < 8; ++c) {
            glm::vec3 corner = cornerOf(cell, c);
            corners.insert({corner.x, corner.y, corner.z});
        }
    std::vector<glm::vec3> out;
    out.reserve(corners.size());
    for (auto [x, y, z] : corners)
        out.push_back({x, y, z});
    return out;
}

}  // namespace

std::vector<glm::vec3> ShapeCorners::all(const std::vector<glm::vec3>& cells) {
    Lattice lattice;
    if (!latticeOf(cells, lattice)) return inSet(cells);
    std::vector<glm::vec3> out;
    const glm::ivec3 e = lattice.extent;
    for (int x = 0; x < e.x; ++x)
        for (int y = 0; y < e.y; ++y)
            for (int z = 0; z < e.z; ++z)
                if (lattice.at(x, y, z)) out.push_back(lattice.corner(x, y, z));
    return out;
}

std::vector<glm::vec3> ShapeCorners::outermost(const std::vector<glm::vec3>& cells) {
    Lattice lattice;
    // Off the lattice every corner is kept: the framing still sees them all.
    if (!latticeOf(cells, lattice)) return inSet(cells);
    const glm::ivec3 e = lattice.extent;
    // The ends of each row along z (per x, y), along y (per x, z) and along x (per y, z).
    constexpr int none = -1;
    std::vector<int> zLow(size_t(e.x) * e.y, none), zHigh(size_t(e.x) * e.y, none);
    std::vector<int> yLow(size_t(e.x) * e.z, none), yHigh(size_t(e.x) * e.z, none);
    std::vector<int> xLow(size_t(e.y) * e.z, none), xHigh(size_t(e.y) * e.z, none);
    auto widen = [](int& low, int& high, int at) {
        if (low == none || at < low) low = at;
        if (high == none || at > high) high = at;
    };
    for (int x = 0; x < e.x; ++x)
        for (int y = 0; y < e.y; ++y)
            for (int z = 0; z < e.z; ++z) {
                if (!lattice.at(x, y, z)) continue;
                widen(zLow[size_t(x) * e.y + y], zHigh[size_t(x) * e.y + y], z);
                widen(yLow[size_t(x) * e.z + z], yHigh[size_t(x) * e.z + z], y);
                widen(xLow[size_t(y) * e.z + z], xHigh[size_t(y) * e.z + z], x);
            }
    std::vector<glm::vec3> out;
    for (int x = 0; x < e.x; ++x)
        for (int y = 0; y < e.y; ++y)
            for (int z = 0; z < e.z; ++z) {
                if (!lattice.at(x, y, z)) continue;
                size_t xy = size_t(x) * e.y + y, xz = size_t(x) * e.z + z, yz = size_t(y) * e.z + z;
                bool endOfZ = z == zLow[xy] || z == zHigh[xy];
                bool endOfY = y == yLow[xz] || y == yHigh[xz];
                bool endOfX = x == xLow[yz] || x == xHigh[yz];
                if (endOfX && endOfY && endOfZ) out.push_back(lattice.corner(x, y, z));
            }
    return out;
}

}  // namespace game
