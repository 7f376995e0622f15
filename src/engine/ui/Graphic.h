#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Something drawn on the canvas with a colour: images, panels and texts. Fades
// tween the colour's alpha. A raycast target takes the taps that land on it,
// for the button it belongs to or just to keep them from what lies below.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

}  // namespace engine
