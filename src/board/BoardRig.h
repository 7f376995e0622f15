#pragma once

#include <vector>

#include "board/BoardContext.h"

namespace engine {
class Node;
}

namespace game {

class GameManager;
class ObjectPool;
class SlotDesp;

// The board's part of the game scene: the shape roots and their shadows, the
// cube parent, the pool, the seven tray slots and the platform, with the pool
// and the controller installed and wired to them.
struct BoardRig {
    engine::Node* board = nullptr;
    engine::Node* cubeRoot = nullptr;
    engine::Node* cubeSubRoot = nullptr;
    engine::Node* cubesParent = nullptr;
    engine::Node* cubeRootShadow = nullptr;
    engine::Node* cubeSubRootShadow = nullptr;
    engine::Node* tray = nullptr;
    std::vector<SlotDesp*> slots;
    engine::Node* platform = nullptr;
    engine::Node* platformImg = nullptr;
    engine::Node* platformAnchor = nullptr;
    engine::Node* propBtns = nullptr;
    // The ad-break notice, inactive until an interstitial is on its way; the
    // interface draws it while it is active.
    engine::Node* adBreak = nullptr;
    ObjectPool* pool = nullptr;
    GameManager* manager = nullptr;

    // Builds the nodes under parent. The pool or the controller is nullptr
    // when one already exists.
    static BoardRig build(engine::Node& parent, const BoardContext& context);
};

}  // namespace game
