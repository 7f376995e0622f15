#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The root of an interface: a rectangle in canvas units centred on the origin
// (y up) and the scale factor from canvas units to screen pixels. Screen pixels
// are as the window delivers them: origin at the top-left corner, y down.
class Canvas : public Component {
public:
    static constexpr glm::vec2 ReferenceSize{1080.0f, 1920.0f};

    explicit Canvas(glm::vec2 screenPixels = ReferenceSize) : screenSize(screenPixels) {}

    // The window's size in pixels; the canvas covers all of it.
    glm::vec2 screenSize;
    // Screen pixels per canvas unit.
    float scaleFactor = 1.0f;

    // The canvas in its own units: the screen divided by the scale factor.
    glm::vec2 size() const { return screenSize / scaleFactor; }

    glm::vec2 screenToCanvas(glm::vec2 pixel) const;
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const;

    // Where a viewport point (0..1, y up, as the camera gives it) lands on the
    // canvas: (viewport - 0.5) times the canvas size. Flying icons use it.
    glm::vec2 canvasPosition(glm::vec2 viewport) const {
        return canvasPositionOf(viewport, size());
    }
    static glm::vec2 canvasPositionOf(glm::vec2 viewport, glm::vec2 canvasSize) {
        return (viewport - glm::vec2(0.5f)) * canvasSize;
    }
};

}  // namespace engine
