#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas;

// Sits on the interface root and fits the 1080 x 1920 layout to the screen when
// it is made: on a screen of exactly 1080 x 1920 pixels nothing changes;
// otherwise min(width / 1080, height / 1920) becomes the canvas's scale factor
// and scaleRatio. The first one made is the instance until it goes.
class CanvasScreenAutoFix : public Component {
public:
    static constexpr int DEPEND_W = 1080;
    static constexpr int DEPEND_H = 1920;
    static inline CanvasScreenAutoFix* instance = nullptr;

    explicit CanvasScreenAutoFix(Canvas& canvas);
    ~CanvasScreenAutoFix() override;

    float scaleRatio = 1.0f;

    // Applies the rule to the canvas's current screen size (again after a resize).
    void fit(Canvas& canvas);
};

}  // namespace engine
