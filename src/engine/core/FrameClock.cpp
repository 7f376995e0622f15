#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

void FrameClock::advance(float dt) {
    if (dt < 0) dt = 0;
    frameDelta = std::min(dt, MaxStep);
    sceneTime += frameDelta;
    gameTime += frameDelta;
    realTime += dt;
    ++frames;
}

}  // namespace engine
