#pragma once

#include <glm/glm.hpp>

#include "board/BoardContext.h"
#include "engine/input/Gesture.h"
#include "engine/routine/Routine.h"

namespace game {

class GameManager;

// The shape turning with the finger: a drag turns the shadow nodes at once,
// and the visible shape roots follow them a fraction of the way each frame,
// while the drag lasts and after it until they have caught up (no momentum).
// The finger's last point, the smoothed frame time and the catch-up routine
// are the board's own.
class ShapeTurning {
public:
    explicit ShapeTurning(GameManager& board);

    void OnDrag(const engine::Gesture& gesture);
    // The last turn, and the catch-up after it (a running one starts again).
    void OnDragEnd(const engine::Gesture& gesture);

private:
    // Turns the shadow nodes by the finger's movement since its last point.
    void turnShadowsBy(const glm::vec2& position);
    // Moves the shape roots a step towards their shadows.
    void makeRotate();
    engine::RoutineId swipAutomatically();
    // Closes the gap between the shape roots and their shadows, a frame at a time.
    engine::Routine catchUp();

    GameManager& board;
    const BoardContext& ctx;
};

}  // namespace game
