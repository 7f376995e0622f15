#include "screens/common/UiPoints.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

glm::vec2 UiPoints::canvasPointOf(const engine::Node& node) {
    return glm::vec2(engine::RectTransform::canvasMatrixOf(node) * glm::vec3(0, 0, 1));
}

glm::vec3 UiPoints::localPositionAt(const engine::Node& node, glm::vec2 canvasPoint) {
    const engine::Node* parent = node.parent();
    glm::mat3 parentToCanvas =
        parent ? engine::RectTransform::canvasMatrixOf(*parent) : glm::mat3(1.0f);
    glm::vec2 inParent = glm::vec2(glm::inverse(parentToCanvas) * glm::vec3(canvasPoint, 1));
    // The node's origin in its parent is its anchor point plus its local position.
    glm::vec2 parentSize =
        parent ? engine::RectTransform::sizeOf(*parent) : engine::Canvas::ReferenceSize;
    glm::vec2 origin = glm::vec2(engine::RectTransform::place(node, parentSize).toParent[2]);
    glm::vec2 anchorPoint = origin - glm::vec2(node.localPosition());
    return glm::vec3(inParent - anchorPoint, node.localPosition().z);
}

glm::vec2 UiPoints::canvasSizeOf(const engine::Node& node) {
    if (auto* canvas = node.getComponentInParent<engine::Canvas>()) return canvas->size();
    return engine::Canvas::ReferenceSize;
}

}  // namespace game
