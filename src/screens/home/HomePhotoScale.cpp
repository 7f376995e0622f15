/*
 * Enlarges its node once, by a factor taken from the screen's aspect.
 */
#include "screens/home/HomePhotoScale.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace game {

float HomePhotoScale::scaleFor(float aspect) {
    if (aspect > 0.65f || aspect <= 0.0f) return 1.0f;
    const float reference = 0.5625f;
    // An aspect of 0.6 gives 0.6 / 0.5625, about 1.07; 0.5 gives 1.125, which is capped at 1.1.
    return std::clamp(std::max(reference / aspect, aspect / reference), 1.0f, 1.1f);
}

void HomePhotoScale::onEnable() {
    // Once, when the picture first shows.
    if (started) return;
    started = true;
    if (screen.y <= 0.0f) return;
    float aspect = screen.x / screen.y;
    if (aspect > 0.65f) return;
    node()->setLocalScale(scaleFor(aspect));
}

}  // namespace game
