#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and locks a whole subtree at once: every graphic below is drawn with
// its alpha times this one; buttons below stop clicking when not interactable;
// nothing below takes taps when it does not block raycasts.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
