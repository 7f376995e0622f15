#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "board/BoardContext.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
}

namespace game {

class BoardSpace;
class CubeDesp;

// The first tutorial's finger: it points at the tutorial cube a tap reaches
// most easily and follows it while the shape moves, until the tutorial's
// cubes are all taken. The board owns the list of those cubes; the finger
// moves that list's choice to its front, since the next tap must take it.
class TutorialPointer {
public:
    // The screen point (pixels, y down) of the part of a cube a tap reaches
    // that lies deepest inside it, and how deep (in samples of the cube's
    // outline).
    struct TapPoint {
        glm::vec2 screen{0};
        int depth = 0;
    };

    // busy: the board takes no input now (the finger waits for it to settle).
    TutorialPointer(const BoardContext& ctx, const BoardSpace& space,
                    std::vector<CubeDesp*>& tutorCubes, std::function<bool()> busy);

    // Points at once and follows from now on, the routine living on owner.
    void start(engine::Node* owner);
    void stop();

    // Nothing when other cubes cover it all.
    std::optional<TapPoint> tappablePoint(CubeDesp& cube) const;
    // The tutorial cube a tap reaches most easily, moved to the front of the list.
    std::optional<glm::vec2> tutorFingerPoint();
    void pointTutorFinger();

private:
    engine::Routine followTutorCubes();

    const BoardContext& ctx;
    const BoardSpace& space;
    std::vector<CubeDesp*>& lv1TutorCubes;
    std::function<bool()> busy;
    engine::RoutineId tutorPointerCor = 0;
    // Where the finger points now (canvas units), once it has pointed.
    std::optional<glm::vec2> tutorPointed;
};

}  // namespace game
