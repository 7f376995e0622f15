#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A path of cubic Bézier segments, given as its start point and then, for each segment,
// its two control points and its end point. Positions are looked up by the fraction of
// the path's length, so a flight along it keeps an even speed; the length is measured
// over `resolution` straight pieces per segment.
class BezierPath {
public:
    explicit BezierPath(std::vector<glm::vec3> points, int resolution = 10);

    // At least one segment and no stray points.
    bool isValid() const { return segments() > 0; }
    int segments() const;
    float length() const { return lengths.empty() ? 0 : lengths.back(); }

    // The point a fraction t (clamped to [0, 1]) of the way along the path.
    glm::vec3 at(float t) const;

    // One cubic segment at its own parameter u in [0, 1].
    static glm::vec3 cubic(const glm::vec3& p0, const glm::vec3& c1, const glm::vec3& c2,
                           const glm::vec3& p1, float u);

private:
    glm::vec3 onSegment(int segment, float u) const;

    std::vector<glm::vec3> points;
    int resolution;
    // Length from the start to each measuring point, resolution per segment plus the start.
    std::vector<float> lengths;
};

}  // namespace engine
