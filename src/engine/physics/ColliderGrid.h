#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/OrientedBox.h"

namespace engine {

// A uniform grid over the bounds of a set of boxes, for ray casts that test only
// the boxes near the ray. The grid's axes may be turned (frame): the world
// turned by it is where boxes sitting square under a common parent have tight
// bounds. Which frame is chosen only changes the speed, never the answer.
//
// A ray walks the cells it crosses in order (3D DDA), tests each box of a cell
// exactly and at most once, and stops once the nearest hit lies before the next
// cell. The cell size follows the typical box, so most cells hold one box or
// a few.
class ColliderGrid {
public:
    // Files the boxes given by their bounds in the frame (a rotation world ->
    // grid axes). The boxes must stay where they are until they are dropped or
    // the grid is built again.
    void build(std::vector<const OrientedBox*> members, const glm::dmat3& frame);
    // Takes one box (by its place in the members given to build) out of every
    // later cast, without filing the rest again.
    void drop(int member);
    int memberCount() const { return static_cast<int>(boxes.size()); }
    int droppedCount() const { return dropped; }

    // Where the ray is inside the grid's bounds, clipped to [0, maxDistance];
    // false when it never is.
    bool clip(const glm::dvec3& origin, const glm::dvec3& direction, double maxDistance,
              double& tEnter, double& tExit) const;

    // The nearest box of the grid on the layer mask that the ray enters before
    // maxDistance; nullptr for none. The direction has unit length. Not
    // reentrant: it keeps marks of the boxes already tested.
    const OrientedBox* raycast(const glm::dvec3& origin, const glm::dvec3& direction,
                               double maxDistance, std::uint32_t layerMask, double& distance);
    // The same for a ray already clipped: it is inside the bounds from tEnter
    // to tExit (as clip gave them).
    const OrientedBox* walk(const glm::dvec3& origin, const glm::dvec3& direction, double tEnter,
                            double tExit, double maxDistance, std::uint32_t layerMask,
                            double& distance);

    int cellCount() const { return cells.x * cells.y * cells.z; }
    double cellSize() const { return size; }

private:
    int cellIndex(const glm::ivec3& c) const { return (c.z * cells.y + c.y) * cells.x + c.x; }

    glm::dmat3 toGrid{1.0};
    glm::dvec3 lower{0.0};
    glm::dvec3 upper{0.0};
    glm::ivec3 cells{0};
    double size = 1.0;
    // The filed boxes (nullptr once dropped); entries hold places in this list.
    std::vector<const OrientedBox*> boxes;
    int dropped = 0;
    // Boxes of cell i are entries[firstEntry[i] .. firstEntry[i + 1]).
    std::vector<int> firstEntry;
    std::vector<int> entries;
    // Marks of the query that tested each member last.
    std::vector<std::uint32_t> testedBy;
    std::uint32_t query = 0;
};

}  // namespace engine
