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

float TrayLayout::heightAbove(const engine::Camera* camera, float depth, float canvasUnits,
                              float canvasHeight) {
    const float fieldOfView = camera ? camera->fieldOfView : 40.0f;
    const float viewHeight = 2.0f * depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    return (canvasUnits / canvasHeight - 0.5f) * viewHeight;
}

float TrayLayout::trayHeight(const engine::Camera* camera, float depth, float canvasHeight) const {
    const float fieldOfView = camera ? camera->fieldOfView : 40.0f;
    const float viewHeight = 2.0f * depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    const float panelHalf = PanelHalfHeight * pitch / viewHeight * canvasHeight;
    return heightAbove(camera, depth, BannerClearance + panelHalf, canvasHeight);
}

}  // namespace game
