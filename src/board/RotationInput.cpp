// The rotation input of the board controller: presses highlight the cube under
// the finger, drags turn the shadow nodes at once and the visible shape roots
// follow them a fraction of the way each frame.
#include <algorithm>
#include <limits>

#include "board/BoardSpace.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/PlayScreen.h"
#include "board/ShapeRotation.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"

namespace game {

namespace {
bool contains(const std::vector<CubeDesp*>& list, const CubeDesp* cube) {
    return std::find(list.begin(), list.end(), cube) != list.end();
}
}  // namespace

CubeDesp* GameManager::cubeUnderFinger(const glm::vec2& screen) const {
    return space->cubeAt(screen);
}

void GameManager::OnTouchStart(const engine::Gesture& gesture) {
    CubeDesp* cube = cubeUnderFinger(gesture.position);
    if (!cube) return;
    // A hinted cube keeps its highlight; tray cubes are never highlighted.
    if (currSelectCube && !contains(currHintings, currSelectCube)) currSelectCube->SetUnselect();
    currSelectCube = cube;
    if (!contains(cubesInSlots, cube) && !contains(currHintings, cube)) cube->SetSelect();
}

void GameManager::OnTouchDown(const engine::Gesture& gesture) {
    lastFramePos = gesture.position;
}

void GameManager::OnTouchUp(const engine::Gesture&) {
    if (currSelectCube && !contains(currHintings, currSelectCube)) {
        currSelectCube->SetUnselect();
        currSelectCube = nullptr;
    }
}

void GameManager::OnDragStart(const engine::Gesture&) {
    deltaTime = ctx.clock->deltaTime();
    if (currSelectCube) {
        // A drag that starts on a hinted cube leaves everything as it is.
        if (contains(currHintings, currSelectCube)) return;
        currSelectCube->SetUnselect();
        currSelectCube = nullptr;
    }
    PlayScreen::Instance->Tutor2Finished();
    // The second tutorial took the tap away until the first drag.
    if (!ctx.progress->tutor2Finished()) subscribeGesture(engine::GestureType::SimpleTap);
    ctx.progress->setTutor2Finished(true);
}

void GameManager::turnShadowsBy(const glm::vec2& position) {
    // Screen y grows downward; the turn works with y up, as the viewport does,
    // so that both axes carry the near face along with the finger.
    glm::vec2 d = position - lastFramePos;
    d.y = -d.y;
    float frameTime = ctx.clock->deltaTime();
    deltaTime = ShapeRotation::smooth(deltaTime, frameTime);
    d *= ShapeRotation::dragScale(frameTime, deltaTime);
    ShapeRotation::turnShadows(*cubeRoot_shadow, *cubeSubRoot_shadow, d);
}

void GameManager::OnDrag(const engine::Gesture& gesture) {
    turnShadowsBy(gesture.position);
    makeRotate();
}

void GameManager::makeRotate() {
    float frameTime = ctx.clock->deltaTime();
    deltaTime = ShapeRotation::smooth(deltaTime, frameTime);
    float k = ShapeRotation::followFactor(frameTime, deltaTime);
    cubeRoot->setLocalRotation(
        ShapeRotation::nlerp(cubeRoot->localRotation(), cubeRoot_shadow->localRotation(), k));
    cubeSubRoot->setLocalRotation(
        ShapeRotation::nlerp(cubeSubRoot->localRotation(), cubeSubRoot_shadow->localRotation(), k));
}

void GameManager::OnDragEnd(const engine::Gesture& gesture) {
    if (dragEndSwipeCor) {
        ctx.routines->stop(dragEndSwipeCor);
        dragEndSwipeCor = 0;
    }
    turnShadowsBy(gesture.position);
    dragEndSwipeCor = swipAutomatically();
}

engine::RoutineId GameManager::swipAutomatically() {
    return ctx.routines->start(catchUp(), node());
}

engine::Routine GameManager::catchUp() {
    // No momentum: the shape only closes the gap to where the finger left it.
    while (ShapeRotation::needsCatchUp(*cubeRoot, *cubeRoot_shadow, *cubeSubRoot,
                                       *cubeSubRoot_shadow)) {
        makeRotate();
        co_await engine::NextFrame();
    }
}

}  // namespace game
