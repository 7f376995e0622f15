/*
 * Measures a chain of cubic curves in short straight pieces and uses the running lengths to turn a
 * fraction of the distance into a point. The constructor fills the length table once and at()
 * searches it. An invalid path leaves the table empty, and at() then gives the first point, or the
 * origin when there are none.
 */
#include "engine/tween/BezierPath.h"

#include <algorithm>

namespace engine {

BezierPath::BezierPath(std::vector<glm::vec3> pts, int steps)
    : points(std::move(pts)), resolution(std::max(1, steps)) {
    if (!isValid()) return;
    lengths.push_back(0);
    glm::vec3 previous = points[0];
    for (int s = 0; s < segments(); ++s) {
        for (int i = 1; i <= resolution; ++i) {
            glm::vec3 p = onSegment(s, float(i) / float(resolution));
            lengths.push_back(lengths.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

int BezierPath::segments() const {
    // 7 points make 2 segments; 6 or 8 leave strays and give 0.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0) return 0;
    return int(points.size() - 1) / 3;
}

glm::vec3 BezierPath::at(float t) const {
    if (!isValid()) return points.empty() ? glm::vec3(0) : points.front();
    if (t <= 0) return points.front();
    if (t >= 1) return points.back();
    int pieces = segments() * resolution;
    float total = length();
    if (total <= 0) {
        // Every point is the same: no length to go by.
        return points.front();
    }

    // Find the measured piece that holds this length, then the segment parameter inside it.
    float wanted = t * total;
    // With lengths 0, 2, 5 and wanted 3, the search stops at index 2, so the piece is 1 and within
    // is (3 - 2) / 3.
    auto upper = std::upper_bound(lengths.begin(), lengths.end(), wanted);
    int piece = std::clamp(int(upper - lengths.begin()) - 1, 0, pieces - 1);
    float pieceLength = lengths[piece + 1] - lengths[piece];
    float within = pieceLength > 0 ? (wanted - lengths[piece]) / pieceLength : 0;
    int segment = piece / resolution;
    float u = (float(piece % resolution) + std::clamp(within, 0.0f, 1.0f)) / float(resolution);
    return onSegment(segment, u);
}

glm::vec3 BezierPath::cubic(const glm::vec3& p0, const glm::vec3& c1, const glm::vec3& c2,
                            const glm::vec3& p1, float u) {
    float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * p1;
}

glm::vec3 BezierPath::onSegment(int segment, float u) const {
    // Neighbours share a point: segment 0 ends at index 3, where segment 1 starts.
    const glm::vec3* p = &points[size_t(segment) * 3];
    return cubic(p[0], p[1], p[2], p[3], u);
}

}  // namespace engine
