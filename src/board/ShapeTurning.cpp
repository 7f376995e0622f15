#include "board/ShapeTurning.h"

#include "board/GameManager.h"
#include "board/ShapeRotation.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Node.h"
#include "engine/routine/RoutineScheduler.h"

namespace game {

ShapeTurning::ShapeTurning(GameManager& board) : board(board), ctx(board.context()) {}

void ShapeTurning::OnDrag(const engine::Gesture& gesture) {
    turnShadowsBy(gesture.position);
    makeRotate();
}

void ShapeTurning::OnDragEnd(const engine::Gesture& gesture) {
    if (board.dragEndSwipeCor) {
        ctx.routines->stop(board.dragEndSwipeCor);
        board.dragEndSwipeCor = 0;
    }
    turnShadowsBy(gesture.position);
    board.dragEndSwipeCor = swipAutomatically();
}

void ShapeTurning::turnShadowsBy(const glm::vec2& position) {
    // Screen y grows downward; the turn works with y up, as the viewport does,
    // so that both axes carry the near face along with the finger.
    glm::vec2 d = position - board.lastFramePos;
    d.y = -d.y;
    float frameTime = ctx.clock->deltaTime();
    board.deltaTime = ShapeRotation::smooth(board.deltaTime, frameTime);
    d *= ShapeRotation::dragScale(frameTime, board.deltaTime);
    ShapeRotation::turnShadows(*board.cubeRoot_shadow, *board.cubeSubRoot_shadow, d);
}

void ShapeTurning::makeRotate() {
    float frameTime = ctx.clock->deltaTime();
    board.deltaTime = ShapeRotation::smooth(board.deltaTime, frameTime);
    float k = ShapeRotation::followFactor(frameTime, board.deltaTime);
    board.cubeRoot->setLocalRotation(ShapeRotation::nlerp(
        board.cubeRoot->localRotation(), board.cubeRoot_shadow->localRotation(), k));
    board.cubeSubRoot->setLocalRotation(ShapeRotation::nlerp(
        board.cubeSubRoot->localRotation(), board.cubeSubRoot_shadow->localRotation(), k));
}

engine::RoutineId ShapeTurning::swipAutomatically() {
    return ctx.routines->start(catchUp(), board.node());
}

engine::Routine ShapeTurning::catchUp() {
    // No momentum: the shape only closes the gap to where the finger left it.
    while (ShapeRotation::needsCatchUp(*board.cubeRoot, *board.cubeRoot_shadow, *board.cubeSubRoot,
                                       *board.cubeSubRoot_shadow)) {
        makeRotate();
        co_await engine::NextFrame();
    }
}

}  // namespace game
