#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A ray in world space; direction has unit length.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// The game's perspective camera. The world is left-handed (x right, y up, z away
// from the viewer); the camera looks along its own +z. By default it stands at
// (0, 0, -20) looking along world +z with a 40 degree vertical field of view.
// Screen points are pixels with y down from the top; viewport points run 0..1
// with y up from the bottom and z the distance in front of the camera.
class Camera {
public:
    glm::vec3 position{0.0f, 0.0f, -20.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 40.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    // The size in pixels of the screen the camera draws on.
    void setScreenSize(glm::vec2 pixels) { screen = pixels; }
    glm::vec2 screenSize() const { return screen; }
    float aspect() const { return screen.y > 0 ? screen.x / screen.y : 1.0f; }

    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::mat4 projection() const;
    glm::mat4 view() const;
    glm::mat4 viewProjection() const { return projection() * view(); }

    Ray screenPointToRay(glm::vec2 screenPoint) const;
    Ray viewportPointToRay(glm::vec2 viewportPoint) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    // Pixels (y down from the top) and z the distance in front of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToViewportPoint(const glm::vec3& screenPoint) const;

private:
    // The placement and lens the kept matrices were made from: points are
    // projected a thousand at a time while a level is framed, and the
    // matrices are only made again when one of these fields differs.
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        float fieldOfView, nearPlane, farPlane, aspect;
    };
    Pose pose() const { return {position, rotation, fieldOfView, nearPlane, farPlane, aspect()}; }
    void keepMatrices() const;

    glm::vec2 screen{540.0f, 960.0f};
    mutable bool kept = false;
    mutable Pose keptPose{};
    mutable glm::mat4 keptView{1.0f};
    mutable glm::mat4 keptProjection{1.0f};
};

}  // namespace engine
