#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "board/BoardContext.h"

namespace engine {
class Node;
class Sequence;
}  // namespace engine

namespace game {

class CubeDesp;
class GameManager;
class ShapeTightening;

// The tray: a cube taken from the shape goes into the list beside its own
// kind, flies to its slot while the others slide to theirs, and three alike
// merge once the last of them has landed. It keeps the board's tray list,
// slots and groups (cubesInSlots, waitZoneSlots, pairs) and hands the added
// cube on to the stuck check and the tightening.
class Tray {
public:
    Tray(GameManager& board, ShapeTightening& tightening);

    // False when every slot was held: the cube stays in the shape.
    bool addCubeLogic(CubeDesp* cube);
    // Gives every slot the list's cube of its index and moves them there.
    void ajustCubesInSlots();
    // A free merge effect, made the first time one is needed.
    engine::Node* getMergeEff();
    // Parks what the tray still animates and hides the effects.
    void releaseTray();
    // A merge effect: a burst of sparks.
    static std::unique_ptr<engine::Node> makeMergeEff();

private:
    // The slot bookkeeping: a free slot for the cube, and the slots of a
    // completed triple let go.
    bool addToDataAndMergeData_data(CubeDesp* cube);
    // The cube into the list and its group, and the layout.
    void InsertToSlots_view(CubeDesp* cube);
    void OnMoveComplete(CubeDesp* moveCube, int index);
    void Merge(CubeDesp* cube);
    // The merge of one cube, 0.4 s: it slides towards `meet` (the middle
    // cube's place), squashes, and pops away; then it is parked.
    engine::Sequence& mergeAni_Eff(CubeDesp* cube, glm::vec3 meet);

    GameManager& board;
    const BoardContext& ctx;
    ShapeTightening& tightening;
};

}  // namespace game
