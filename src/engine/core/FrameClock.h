#pragma once

#include <cstdint>

namespace engine {

// Game time as the frame loop sees it. Animation reads this, never the wall clock.
class FrameClock {
public:
    // The longest step one frame may take; a stall does not fast-forward the game.
    static constexpr float MaxStep = 0.1f;

    // Advances one frame by dt seconds of real time (the game step is capped,
    // then scaled by the time scale).
    void advance(float dt);
    // The game step a frame of dt seconds of real time takes.
    static float stepFor(float dt);
    // A new scene was loaded: the scene time restarts from zero.
    void restartScene() { sceneTime = 0; }

    // How fast game time runs against real time: 1 normally, 0 while the app
    // is in the background (the level clock, routines and tweens hold).
    void setTimeScale(float factor) { scale = factor < 0 ? 0 : factor; }
    float timeScale() const { return scale; }

    float deltaTime() const { return frameDelta; }
    // This frame's capped step before the time scale: what passed in the real world.
    float unscaledDeltaTime() const { return unscaledDelta; }
    double timeSinceLevelLoad() const { return sceneTime; }
    double time() const { return gameTime; }
    double realtimeSinceStartup() const { return realTime; }
    std::int64_t frameCount() const { return frames; }

private:
    float frameDelta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double sceneTime = 0;
    double gameTime = 0;
    double realTime = 0;
    std::int64_t frames = 0;
};

}  // namespace engine
