#include "board/ShapeCorners.h"

#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace game {

namespace {

// Corners of cells on whole or half units sit on a lattice of half units; a
// shape spread far wider than its cubes is kept in a set instead.
constexpr size_t LatticePerCorner = 64;

// The lattice of a shape's corners: each corner counted in half units.
struct Lattice {
    glm::ivec3 lowest{0};
    glm::ivec3 extent{0};
    std::vector<unsigned char> filled;

    size_t indexOf(int x, int y, int z) const {
        return (static_cast<size_t>(x) * extent.y + y) * extent.z + z;
    }
    bool at(int x, int y, int z) const { return filled[indexOf(x, y, z)] != 0; }
    glm::vec3 corner(int x, int y, int z) const {
        return glm::vec3(lowest + glm::ivec3(x, y, z)) * 0.5f;
    }
};

glm::vec3 cornerOf(const glm::vec3& cell, int c) {
    return cell + glm::vec3(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f);
}

// False when some corner is off the half-unit lattice or the lattice would be too large.
bool latticeOf(const std::vector<glm::vec3>& cells, Lattice& lattice) {
    if (cells.empty()) return false;
    glm::ivec3 low(std::numeric_limits<int>::max()), high(std::numeric_limits<int>::min());
    for (const glm::vec3& cell : cells)
        for (int c = 0; c < 8; ++c) {
            glm::vec3 twice = cornerOf(cell, c) * 2.0f;
            if (glm::any(glm::greaterThan(glm::abs(twice), glm::vec3(1e6f))) ||
                glm::round(twice) != twice)
                return false;
            low = glm::min(low, glm::ivec3(twice));
            high = glm::max(high, glm::ivec3(twice));
        }
    lattice.lowest = low;
    lattice.extent = high - low + 1;
    size_t volume = static_cast<size_t>(lattice.extent.x) * lattice.extent.y * lattice.extent.z;
    if (volume > LatticePerCorner * 8 * cells.size()) return false;
    lattice.filled.assign(volume, 0);
    for (const glm::vec3& cell : cells)
        for (int c = 0; c < 8; ++c) {
            glm::ivec3 k = glm::ivec3(cornerOf(cell, c) * 2.0f) - low;
            lattice.filled[lattice.indexOf(k.x, k.y, k.z)] = 1;
        }
    return true;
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
