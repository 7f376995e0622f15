/*
 * Advances game time by a capped, scaled step and real time by the full one: a 0.5 s stall at
 * scale 1 adds 0.1 s and 0.5 s.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

float FrameClock::stepFor(float dt) {
    return std::clamp(dt, 0.0f, MaxStep);
}

void FrameClock::advance(float dt) {
    if (dt < 0) dt = 0;
    unscaledDelta = stepFor(dt);
    frameDelta = unscaledDelta * scale;
    sceneTime += frameDelta;
    gameTime += frameDelta;
    realTime += dt;
    ++frames;
}

}  // namespace engine
