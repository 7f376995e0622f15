/*
 * Sizes the background by the more demanding axis: a 1080 by 2400 screen gives max(1.25, 1) =
 * 1.25.
 */
#include "board/GameBgController.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace game {

void GameBgController::Start(int screenWidth, int screenHeight) {
    float scale = std::max(static_cast<float>(screenHeight) / 1920.0f,
                           static_cast<float>(screenWidth) / 1080.0f);
    node()->setLocalScale(scale);
}

}  // namespace game
