#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace game {

// The corners of a shape's cubes that can stand outermost in a view. The
// framing fits the shape by the bounds of its projected corners, and only the
// corners of the shape's hull can be the extremes of a projection; a corner
// that lies between two others on a line along an axis is not one of them. So
// a 15 x 14 x 14 box keeps its 8 outer corners instead of 3600.
class ShapeCorners {
public:
    // Every corner shared by cubes once, in the order of x, then y, then z.
    static std::vector<glm::vec3> all(const std::vector<glm::vec3>& cells);
    // The corners at an end of their row along each of the three axes, in the same order.
    static std::vector<glm::vec3> outermost(const std::vector<glm::vec3>& cells);
};

}  // namespace game
