// The rotation input of the board controller: presses highlight the cube under
// the finger, and drags turn the shape (ShapeTurning).
#include <algorithm>
#include <limits>

#include "board/BoardSpace.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/PlayScreen.h"
#include "board/ShapeTurning.h"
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

void GameManager::OnDrag(const engine::Gesture& gesture) {
    turning->OnDrag(gesture);
}

void GameManager::OnDragEnd(const engine::Gesture& gesture) {
    turning->OnDragEnd(gesture);
}

}  // namespace game
