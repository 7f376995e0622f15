#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// How a filled image shows part of itself: a bar from one side, or a wedge
// turning around the centre.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A picture on the canvas: a whole texture, one cell of an atlas, or a named
// icon of the shared icon atlas (the first one set wins, in that order: icon,
// atlas cell, texture). Without a picture it is a plain coloured rectangle.
//
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial
// 0 bottom, 1 right, 2 top, 3 left, turning clockwise or not.
class Image : public Graphic {
public:
    std::string texture;
    std::string atlas;
    int cell = -1;
    std::string icon;

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Keeps the picture's width / height (aspect; 0 = unknown) inside the rect.
    bool preserveAspect = false;
    float aspect = 0.0f;

    void setFillAmount(float amount);
};

}  // namespace engine
