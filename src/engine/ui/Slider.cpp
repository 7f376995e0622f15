#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Node* Slider::fill() const {
    return node() ? node()->find(fillPath) : nullptr;
}

void Slider::setValue(float value) {
    currentValue = std::clamp(value, 0.0f, 1.0f);
    refresh();
}

void Slider::refresh() {
    Node* fillNode = fill();
    if (!fillNode) return;
    auto* rt = fillNode->getComponent<RectTransform>();
    if (!rt) rt = fillNode->addComponent<RectTransform>();
    float v = currentValue;
    switch (direction) {
        case Direction::LeftToRight:
            rt->anchorMin = {0.0f, 0.0f};
            rt->anchorMax = {v, 1.0f};
            break;
        case Direction::RightToLeft:
            rt->anchorMin = {1.0f - v, 0.0f};
            rt->anchorMax = {1.0f, 1.0f};
            break;
        case Direction::BottomToTop:
            rt->anchorMin = {0.0f, 0.0f};
            rt->anchorMax = {1.0f, v};
            break;
        case Direction::TopToBottom:
            rt->anchorMin = {0.0f, 1.0f - v};
            rt->anchorMax = {1.0f, 1.0f};
            break;
    }
}

}  // namespace engine
