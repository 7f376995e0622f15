#pragma once

#include <cstdint>

namespace engine {

// Game time as the frame loop sees it. Animation reads this, never the wall clock.
class FrameClock {
public:
    // The longest step one frame may take; a stall does not fast-forward the game.
    static constexpr float MaxStep = 0.1f;

    // Advances one frame by dt seconds of real time (the game step is capped).
    void advance(float dt);
    // The game step a frame of dt seconds of real time takes.
    static float stepFor(float dt);
    // A new scene was loaded: the scene time restarts from zero.
    void restartScene() { sceneTime = 0; }

    float deltaTime() const { return frameDelta; }
    double timeSinceLevelLoad() const { return sceneTime; }
    double time() const { return gameTime; }
    double realtimeSinceStartup() const { return realTime; }
    std::int64_t frameCount() const { return frames; }

private:
    float frameDelta = 0;
    double sceneTime = 0;
    double gameTime = 0;
    double realTime = 0;
    std::int64_t frames = 0;
};

}  // namespace engine
