/*
 * Scales the canvas so that the reference layout fits inside the screen, and registers the first
 * fitter made.
 */
#include "engine/ui/CanvasScreenAutoFix.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

CanvasScreenAutoFix::CanvasScreenAutoFix(Canvas& canvas) {
    if (!instance) instance = this;
    fit(canvas);
}

void CanvasScreenAutoFix::fit(Canvas& canvas) {
    glm::vec2 screen = canvas.screenSize;
    // Exactly the reference screen leaves the canvas scale alone.
    scaleRatio = 1.0f;
    if (screen.x == DEPEND_W && screen.y == DEPEND_H) return;
    // The smaller ratio keeps both sides inside: 2160 x 2880 gives min(2, 1.5) = 1.5.
    scaleRatio = std::min(screen.x / DEPEND_W, screen.y / DEPEND_H);
    canvas.scaleFactor = scaleRatio;
}

CanvasScreenAutoFix::~CanvasScreenAutoFix() {
    if (instance == this) instance = nullptr;
}

}  // namespace engine
