#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class Node;

// A bar whose value (0..1) sets how far its fill child reaches: the fill's
// anchors run from the start edge to the value along the bar's direction. The
// fill is found by path below the slider each time, so it may be replaced.
class Slider : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    std::string fillPath = "fill";
    Direction direction = Direction::LeftToRight;

    float value() const { return currentValue; }
    // Clamps to 0..1 and moves the fill's anchors.
    void setValue(float value);
    // Puts the fill's anchors where the current value says.
    void refresh();
    Node* fill() const;

    void onEnable() override { refresh(); }

private:
    float currentValue = 0.0f;
};

}  // namespace engine
