#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Euler angles in degrees, applied z first, then x, then y: q = qy * qx * qz.
glm::quat eulerToQuat(const glm::vec3& degrees);

// The angles of a rotation in the same order: x in [-90, 90], y and z in (-180, 180].
// When x is at ±90 (y and z turn about the same axis) the whole turn goes into y.
glm::vec3 quatToEuler(const glm::quat& rotation);

}  // namespace engine
