#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

// A rounded rectangle drawn by a shader: a fill in the graphic's colour, an
// optional border inside the edge and an optional soft drop shadow. Window
// bodies, badges and bars are made of these rather than of bitmaps.
class RoundedPanel : public Graphic {
public:
    float cornerRadius = 24.0f;
    float borderWidth = 0.0f;
    glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    // A shadow with zero alpha is not drawn.
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -8.0f};
    float shadowBlur = 16.0f;
};

}  // namespace engine
