#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace enginetest {

// The directions of a cube's visibility test: azimuth 0..345 and polar 0..180
// in steps of 15 degrees.
inline std::vector<glm::vec3> visibilityDirections() {
    std::vector<glm::vec3> out;
    for (int a = 0; a < 360; a += 15)
        for (int p = 0; p <= 180; p += 15) {
            float ar = glm::radians(float(a)), pr = glm::radians(float(p));
            out.push_back(glm::normalize(
                glm::vec3(std::cos(ar) * std::sin(pr), std::sin(ar) * std::sin(pr), std::cos(pr))));
        }
    return out;
}

}  // namespace enginetest
