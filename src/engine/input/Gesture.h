#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class GestureType { TouchStart, TouchDown, TouchUp, SimpleTap, DragStart, Drag, DragEnd };

// One event of the gesture source. Positions are screen pixels, y down from the top.
struct Gesture {
    GestureType type = GestureType::TouchStart;
    // The finger now.
    glm::vec2 position{0.0f};
    // Where the press began.
    glm::vec2 startPosition{0.0f};
    // Drag and drag end: the move since the finger's position at the end of the
    // previous frame (the last touch down). Zero for the other events.
    glm::vec2 delta{0.0f};
    // When it happened: the input's time for start, up, tap, drag start and drag
    // end; the frame's time for touch down and drag.
    double time = 0;
    // When the press began.
    double startTime = 0;
};

}  // namespace engine
