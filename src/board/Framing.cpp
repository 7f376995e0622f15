#include "board/Framing.h"

#include <algorithm>

namespace game {

float Framing::distance(float worldHeight, float worldWidth, float aspect) {
    // 0.36397022 is tan 20 degrees; 0.72794044 is twice that.
    float byHeight = (worldHeight + 8.0f) * 0.5f / 0.36397022f;
    float byWidth = (std::max(worldWidth, 5.0f) + 1.9f) / (aspect * 0.72794044f);
    return std::max(byHeight, byWidth);
}

}  // namespace game
