#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The grid never holds more than this many cells per box (plus a floor), so a
// far outlier cannot blow it up; cells grow instead.
constexpr double CellsPerBox = 8.0;
constexpr double MinCells = 64.0;
// A box is not filed in a cell it reaches into by less than this share of a
// cell: square boxes that end on a cell boundary stay in their own cells.
constexpr double FilingSlack = 1e-4;
// How near an edge (share of a cell) a ray counts as brushing it; above the
// boxes' own margin so every box whose margin the ray meets is tested.
constexpr double EdgeHair = 1e-3;

}  // namespace

void ColliderGrid::build(std::vector<const OrientedBox*> members, const glm::dmat3& frame) {
    toGrid = frame;
    boxes = std::move(members);
    dropped = 0;
    entries.clear();
    firstEntry.assign(1, 0);
    testedBy.assign(boxes.size(), 0);
    query = 0;
    cells = glm::ivec3(0);
    size_t count = boxes.size();
    if (count == 0) return;

    std::vector<glm::dvec3> los(count), his(count);
    std::vector<double> extents(count);
    lower = glm::dvec3(std::numeric_limits<double>::max());
    upper = -lower;
    for (size_t i = 0; i < count; ++i) {
        boxes[i]->boundsIn(frame, los[i], his[i]);
        lower = glm::min(lower, los[i]);
        upper = glm::max(upper, his[i]);
        glm::dvec3 e = his[i] - los[i];
        extents[i] = std::max({e.x, e.y, e.z});
    }

    // The typical box sets the cell: the median of the largest bounds edge.
    auto middle = extents.begin() + extents.size() / 2;
    std::nth_element(extents.begin(), middle, extents.end());
    glm::dvec3 span = glm::max(upper - lower, glm::dvec3(1e-9));
    size = std::max(*middle, 1e-6 * std::max({span.x, span.y, span.z, 1.0}));
    double maxCells = std::max(MinCells, CellsPerBox * count);
    while (std::ceil(span.x / size) * std::ceil(span.y / size) * std::ceil(span.z / size) >
           maxCells)
        size *= 1.25;
    cells = glm::max(glm::ivec3(glm::ceil(span / size)), glm::ivec3(1));
    upper = lower + glm::dvec3(cells) * size;

    // Counting pass, then filing pass into one flat array.
    auto cellRange = [&](size_t i, glm::ivec3& from, glm::ivec3& to) {
        glm::dvec3 a = (los[i] - lower) / size;
        glm::dvec3 b = (his[i] - lower) / size;
        from = glm::ivec3(glm::floor(a + FilingSlack));
        to = glm::ivec3(glm::ceil(b - FilingSlack)) - 1;
        from = glm::clamp(from, glm::ivec3(0), cells - 1);
        to = glm::clamp(glm::max(to, from), glm::ivec3(0), cells - 1);
    };
    std::vector<int> counts(cellCount() + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        glm::ivec3 from, to;
        cellRange(i, from, to);
        for (int z = from.z; z <= to.z; ++z)
            for (int y = from.y; y <= to.y; ++y)
                for (int x = from.x; x <= to.x; ++x)
                    ++counts[cellIndex({x, y, z}) + 1];
    }
    for (size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    firstEntry = counts;
    entries.resize(counts.back());
    for (size_t i = 0; i < count; ++i) {
        glm::ivec3 from, to;
        cellRange(i, from, to);
        for (int z = from.z; z <= to.z; ++z)
            for (int y = from.y; y <= to.y; ++y)
                for (int x = from.x; x <= to.x; ++x)
                    entries[counts[cellIndex({x, y, z})]++] = static_cast<int>(i);
    }
}

void ColliderGrid::drop(int member) {
    if (member < 0 || member >= memberCount() || !boxes[member]) return;
    boxes[member] = nullptr;
    ++dropped;
}

bool ColliderGrid::clip(const glm::dvec3& origin, const glm::dvec3& direction, double maxDistance,
                        double& tEnter, double& tExit) const {
    if (cellCount() == 0) return false;
    glm::dvec3 o = toGrid * origin;
    glm::dvec3 d = toGrid * direction;
    tEnter = 0.0;
    tExit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0) {
            if (o[axis] < lower[axis] || o[axis] > upper[axis]) return false;
            continue;
        }
        double t1 = (lower[axis] - o[axis]) / d[axis];
        double t2 = (upper[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    return tEnter <= tExit;
}

const OrientedBox* ColliderGrid::raycast(const glm::dvec3& origin, const glm::dvec3& direction,
                                         double maxDistance, std::uint32_t layerMask,
                                         double& distance) {
    // Only the part of the ray inside the grid's bounds is walked.
    double tEnter, tExit;
    if (!clip(origin, direction, maxDistance, tEnter, tExit)) return nullptr;
    return walk(origin, direction, tEnter, tExit, maxDistance, layerMask, distance);
}

const OrientedBox* ColliderGrid::walk(const glm::dvec3& origin, const glm::dvec3& direction,
                                      double tEnter, double tExit, double maxDistance,
                                      std::uint32_t layerMask, double& distance) {
    glm::dvec3 o = toGrid * origin;
    glm::dvec3 d = toGrid * direction;

    // Start cell and the distances to the next boundary on each axis.
    glm::dvec3 start = (o + d * tEnter - lower) / size;
    glm::ivec3 cell = glm::clamp(glm::ivec3(glm::floor(start)), glm::ivec3(0), cells - 1);
    glm::ivec3 step(0);
    glm::dvec3 tNext(std::numeric_limits<double>::infinity());
    glm::dvec3 tDelta(std::numeric_limits<double>::infinity());
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] > 0) {
            step[axis] = 1;
            tNext[axis] = (lower[axis] + (cell[axis] + 1) * size - o[axis]) / d[axis];
            tDelta[axis] = size / d[axis];
        } else if (d[axis] < 0) {
            step[axis] = -1;
            tNext[axis] = (lower[axis] + cell[axis] * size - o[axis]) / d[axis];
            tDelta[axis] = -size / d[axis];
        }
    }

    if (++query == 0) {
        std::fill(testedBy.begin(), testedBy.end(), 0);
        query = 1;
    }
    const OrientedBox* best = nullptr;
    double bestDistance = maxDistance;
    auto testCell = [&](const glm::ivec3& at) {
        int c = cellIndex(at);
        for (int e = firstEntry[c]; e < firstEntry[c + 1]; ++e) {
            int member = entries[e];
            if (testedBy[member] == query) continue;
            testedBy[member] = query;
            const OrientedBox* box = boxes[member];
            double t;
            if (box && box->inMask(layerMask) &&
                box->intersect(origin, direction, bestDistance, t) && (!best || t < bestDistance)) {
                best = box;
                bestDistance = t;
            }
        }
    };
    for (;;) {
        testCell(cell);
        // Leave the cell by the nearest boundary; no box farther on can beat a
        // hit that lies before it.
        int axis = tNext.x <= tNext.y ? (tNext.x <= tNext.z ? 0 : 2) : (tNext.y <= tNext.z ? 1 : 2);
        double leave = tNext[axis];

        // Leaving within a hair of an edge or corner, the ray also brushes the
        // cells beside the one it steps into, which the walk would skip: the
        // boxes there are a hair larger than their cells and may catch it.
        glm::ivec3 brushed(0);
        bool brushes = false;
        for (int other = 0; other < 3; ++other)
            if (other != axis && step[other] != 0 &&
                (tNext[other] - leave) * std::abs(d[other]) <= EdgeHair * size) {
                brushed[other] = step[other];
                brushes = true;
            }
        if (brushes) {
            for (int mask = 1; mask < 8; ++mask) {
                glm::ivec3 side = cell;
                bool used = true;
                for (int b = 0; b < 3; ++b)
                    if (mask & (1 << b)) {
                        used = used && brushed[b] != 0;
                        side[b] += brushed[b];
                    }
                if (used && glm::all(glm::greaterThanEqual(side, glm::ivec3(0))) &&
                    glm::all(glm::lessThan(side, cells)))
                    testCell(side);
            }
        }

        if (best && bestDistance <= leave) break;
        if (leave > tExit) break;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= cells[axis]) break;
        tNext[axis] += tDelta[axis];
    }
    distance = bestDistance;
    return best;
}

}  // namespace engine
