#include "app/GameColumn.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace game {

GameColumn GameColumn::of(glm::ivec2 window) {
    const glm::vec2 reference = engine::Canvas::ReferenceSize;
    // Rounded to whole pixels, never wider than the window.
    int width = static_cast<int>(window.y * reference.x / reference.y + 0.5f);
    width = std::clamp(width, 1, std::max(window.x, 1));
    GameColumn column;
    column.size = {width, window.y};
    column.origin = {(window.x - width) / 2, 0};
    return column;
}

}  // namespace game
