#pragma once

#include <glm/glm.hpp>

namespace game {

// The material of a cube: which picture sheet it samples, its tint "_Color"
// and the offset of "_MainTex". A sheet is 8 x 8 cells, so one cell is an
// eighth of the texture on both axes.
struct CubeMaterial {
    int sheet = 0;
    glm::vec4 color{1, 1, 1, 1};
    glm::vec2 mainTexOffset{0, 0};
    glm::vec2 mainTexScale{0.125f, 0.125f};
};

}  // namespace game
