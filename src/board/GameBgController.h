#pragma once

#include "engine/core/Component.h"

namespace game {

// Scales the game scene's background so that it covers the whole screen.
class GameBgController : public engine::Component {
public:
    // Uniform scale by the larger of height / 1920 and width / 1080.
    void Start(int screenWidth, int screenHeight);
};

}  // namespace game
