#pragma once

#include <glm/glm.hpp>

namespace game {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

// The main camera as the board uses it: rays through the finger, viewport
// positions of world points (0..1 from the bottom left) and width / height.
class BoardCamera {
public:
    virtual ~BoardCamera() = default;
    virtual Ray screenPointToRay(const glm::vec2& screen) const = 0;
    virtual glm::vec3 worldToViewportPoint(const glm::vec3& world) const = 0;
    virtual float aspect() const = 0;
};

// A portrait camera that sees nothing: rays go straight ahead from z = -20,
// every point is in the middle of the view.
class FixedCamera : public BoardCamera {
public:
    Ray screenPointToRay(const glm::vec2&) const override { return {{0, 0, -20}, {0, 0, 1}}; }
    glm::vec3 worldToViewportPoint(const glm::vec3&) const override { return {0.5f, 0.5f, 20}; }
    float aspect() const override { return 1080.0f / 1920.0f; }
};

}  // namespace game
