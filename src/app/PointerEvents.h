#pragma once

#include <SDL.h>

#include <optional>

namespace game {

class GameApp;

// Turns SDL mouse and touch events into one finger for the game: the mouse is
// the finger; touch-made mouse events are dropped so a tap never counts twice;
// a second finger is ignored while one is down.
class PointerEvents {
public:
    // Window size in the units events use; finger coordinates (0..1) scale by it.
    void setWindowSize(int width, int height) { windowWidth = width, windowHeight = height; }
    // Pixels per window unit (the drawable is larger on high-density screens).
    void setPixelScale(float scale) { pixelScale = scale; }
    // True when the event was pointer input (taken or dropped).
    bool handle(const SDL_Event& event, GameApp& app);

private:
    int windowWidth = 540, windowHeight = 960;
    float pixelScale = 1.0f;
    std::optional<SDL_FingerID> finger;
    bool mouseDown = false;
};

}  // namespace game
