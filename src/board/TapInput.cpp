// The tap of the board controller: a tap on a cube of the shape sends it into
// the tray, but the first tutorial lets the player take only the cube it
// points at, and a busy board none.
#include <algorithm>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/LevelHandOvers.h"
#include "board/PlayScreen.h"
#include "board/TrayLayout.h"
#include "data/MusicController.h"
#include "engine/input/Gesture.h"

namespace game {

namespace {

bool contains(const std::vector<CubeDesp*>& list, const CubeDesp* cube) {
    return std::find(list.begin(), list.end(), cube) != list.end();
}

}  // namespace

void GameManager::OnTap(const engine::Gesture& gesture) {
    OnTapCube(cubeUnderFinger(gesture.position));
}

void GameManager::OnTapCube(CubeDesp* cube) {
    // Only a cube of the shape counts: not one in the tray, nor one merging away.
    if (!cube || contains(cubesInSlots, cube) || !contains(allCubes, cube)) return;

    // The first tutorial lets the player tap only the cube it points at.
    if (ctx.progress->currLevel() == 1) {
        if (!lv1TutorCubes.empty() && lv1TutorCubes.front() != cube) return;
        const bool teaching = !lv1TutorCubes.empty();
        if (teaching) lv1TutorCubes.erase(lv1TutorCubes.begin());
        // Stored once, when the lesson ends: the later taps of the level
        // would each rewrite the same value, a disk sync a tap.
        if (lv1TutorCubes.empty() && !ctx.progress->tutor1Finished())
            ctx.progress->setTutor1Finished(true);
        // Turning already learnt: the lesson ends with its last tap.
        if (teaching && lv1TutorCubes.empty() && ctx.progress->tutor2Finished())
            PlayScreen::Instance->Tutor2Finished();
        // The second tutorial teaches turning: taps come back with the first drag.
        if (ctx.progress->tutor1Finished() && !ctx.progress->tutor2Finished()) {
            PlayScreen::Instance->Tutor2();
            unsubscribeGesture(engine::GestureType::SimpleTap);
            using engine::GestureType;
            for (GestureType type :
                 {GestureType::TouchUp, GestureType::Drag, GestureType::DragEnd,
                  GestureType::TouchStart, GestureType::DragStart, GestureType::TouchDown})
                subscribeGesture(type);
        }
    }

    currSelectCube = nullptr;
    AddCubeToSlot(cube);
    cube->SetUnselect();
    autoHint();

    // No room left for the hinted group: drop its highlight.
    int hintedInShape = 0;
    for (CubeDesp* hinted : currHintings)
        if (contains(allCubes, hinted)) ++hintedInShape;
    if (hintedInShape + static_cast<int>(cubesInSlots.size()) > TrayLayout::SlotCount)
        for (CubeDesp* hinted : currHintings)
            hinted->SetUnselect();

    MusicController::PlayMusicByName("selected", 1, 1);
}

bool GameManager::canNotOperator() const {
    return isStartingAni || gameOver || success || isHinting || isUndoing || isShuffling ||
           isTightening;
}

void GameManager::AddCubeToSlot(CubeDesp* cube) {
    if (canNotOperator()) return;
    placedCubes.push_back(cube);
    // A cube that found no free slot stays in the shape and off the undo stack.
    if (!addCubeLogic(cube)) {
        placedCubes.pop_back();
        return;
    }
    if (isOutSpace() && !gameOver) {
        gameOver = true;
        PlayScreen::Instance->PauseTimeCD();
        ReviveScreen::Instance->Show("out space");
    }
}

}  // namespace game
