#include "board/TrayLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace game {

TrayLayout TrayLayout::forView(const engine::Camera* camera, const engine::Node& tray) {
    TrayLayout layout;
    if (!camera) return layout;
    float depth = glm::dot(tray.position() - camera->position, camera->forward());
    float viewWidth =
        2.0f * depth * std::tan(glm::radians(camera->fieldOfView) * 0.5f) * camera->aspect();
    float pitch = (viewWidth - 2.0f * SideMargin) / static_cast<float>(SlotCount);
    if (pitch > 0) layout.pitch = std::min(pitch, LargestPitch);
    layout.cubeSize = layout.pitch * CubeShareOfPitch;
    return layout;
}

}  // namespace game
