#include "app/GameColumn.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace game {

GameColumn GameColumn::of(glm::ivec2 window) {
    // Rounded to whole pixels, never wider than the window.
    int width = static_cast<int>(window.y * WidestAspect + 0.5f);
    width = std::clamp(width, 1, std::max(window.x, 1));
    GameColumn column;
    column.size = {width, window.y};
    column.origin = {(window.x - width) / 2, 0};
    return column;
}

std::optional<float> GameColumn::canvasScale() const {
    const glm::vec2 reference = engine::Canvas::ReferenceSize;
    if (size.x * reference.y <= size.y * reference.x) return std::nullopt;
    return size.x / reference.x;
}

}  // namespace game
