#include "engine/render/Camera.h"

#include <cstring>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Camera::projection() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearPlane, farPlane);
}

glm::mat4 Camera::view() const {
    // The inverse of the camera's placement: the camera's own axes are view space.
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(placement);
}

Ray Camera::viewportPointToRay(glm::vec2 viewportPoint) const {
    glm::vec3 onNear = viewportToWorldPoint({viewportPoint, nearPlane});
    glm::vec3 onFar = viewportToWorldPoint({viewportPoint, nearPlane + 1.0f});
    return {onNear, glm::normalize(onFar - onNear)};
}

Ray Camera::screenPointToRay(glm::vec2 screenPoint) const {
    glm::vec3 viewport = screenToViewportPoint({screenPoint, 0.0f});
    return viewportPointToRay({viewport.x, viewport.y});
}

void Camera::keepMatrices() const {
    Pose now = pose();
    if (kept && std::memcmp(&now, &keptPose, sizeof(Pose)) == 0) return;
    keptPose = now;
    keptView = view();
    keptProjection = projection();
    kept = true;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    keepMatrices();
    glm::vec4 eye = keptView * glm::vec4(world, 1.0f);
    glm::vec4 clip = keptProjection * eye;
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, eye.z};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, eye.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
    // A point z in front of the camera, on the line through the viewport point.
    float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 eye{(viewport.x * 2.0f - 1.0f) * halfHeight * aspect() * viewport.z,
                  (viewport.y * 2.0f - 1.0f) * halfHeight * viewport.z, viewport.z};
    return position + rotation * eye;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 viewport = worldToViewportPoint(world);
    return {viewport.x * screen.x, (1.0f - viewport.y) * screen.y, viewport.z};
}

glm::vec3 Camera::screenToViewportPoint(const glm::vec3& screenPoint) const {
    return {screenPoint.x / screen.x, 1.0f - screenPoint.y / screen.y, screenPoint.z};
}

}  // namespace engine
