/*
 * Converts points between window pixels and canvas units, flipping y both ways.
 */
#include "engine/ui/Canvas.h"

namespace engine {

// At 1080 x 1920 and scale 1, pixel (0, 0) gives (-540, 960).
glm::vec2 Canvas::screenToCanvas(glm::vec2 pixel) const {
    glm::vec2 fromCentre = pixel - screenSize * 0.5f;
    return glm::vec2(fromCentre.x, -fromCentre.y) / scaleFactor;
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 canvasPoint) const {
    glm::vec2 p = canvasPoint * scaleFactor;
    return screenSize * 0.5f + glm::vec2(p.x, -p.y);
}

}  // namespace engine
