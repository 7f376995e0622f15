#include "board/BoardRig.h"

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/LevelEnd.h"
#include "board/ObjectPool.h"
#include "board/SlotDesp.h"
#include "board/TrayLayout.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

// The camera looks along z from 20 units before the board: the tray stands at
// the board's depth, the platform 6 units nearer.
constexpr float TrayDepth = 20.0f;
constexpr float PlatformDepth = 14.0f;

float canvasHeightOf(const BoardContext& context) {
    if (auto* canvas = context.canvas ? context.canvas->getComponent<engine::Canvas>() : nullptr)
        return canvas->size().y;
    return engine::Canvas::ReferenceSize.y;
}

}  // namespace

BoardRig BoardRig::build(engine::Node& parent, const BoardContext& context) {
    BoardRig rig;
    rig.board = parent.createChild("board");

    // The outer root tilts about x, the sub-root spins about y, the cubes hang
    // below; the shadow pair carries the drag's target rotation.
    rig.cubeRoot = rig.board->createChild("cube root");
    rig.cubeSubRoot = rig.cubeRoot->createChild("cube sub root");
    rig.cubesParent = rig.cubeSubRoot->createChild("cubes");
    rig.cubeRootShadow = rig.board->createChild("cube root shadow");
    rig.cubeSubRootShadow = rig.cubeRootShadow->createChild("cube sub root shadow");

    // Seven slots, left to right, below the shape and above the banner. They
    // share the view's width; the tray's scale is the size of a cube in it.
    rig.tray = rig.board->createChild("tray");
    TrayLayout layout = TrayLayout::forView(context.camera, *rig.tray);
    const float canvasHeight = canvasHeightOf(context);
    rig.tray->setLocalPosition({0, layout.trayHeight(context.camera, TrayDepth, canvasHeight), 0});
    rig.tray->setLocalScale(layout.cubeSize);
    for (int i = 0; i < TrayLayout::SlotCount; ++i) {
        engine::Node* slot = rig.tray->createChild("slot " + std::to_string(i));
        slot->setLocalPosition({(i - 3) * layout.pitch / layout.cubeSize, 0, 0});
        rig.slots.push_back(slot->addComponent<SlotDesp>(context.tweens));
    }

    rig.platform = rig.board->createChild("platform");
    // The platform stands 14 units from the camera, where its width spans the
    // view, just below where the framing leaves the shape (on the reference
    // canvas 2.8 units below the middle).
    rig.platform->setLocalPosition(
        {0,
         TrayLayout::heightAbove(context.camera, PlatformDepth, TrayLayout::PlatformAnchorHeight,
                                 canvasHeight),
         -6.0f});
    rig.platformImg = rig.platform->createChild("platform img");
    rig.platformAnchor = rig.platform->createChild("platform anchor");
    rig.propBtns = rig.board->createChild("prop btns");
    rig.platform->setActive(false);
    rig.adBreak = rig.board->createChild("ad break");
    rig.adBreak->setActive(false);

    engine::Node* poolNode = rig.board->createChild("pool");
    engine::TweenManager* tweens = context.tweens;
    engine::PhysicsWorld* physics = context.physics;
    rig.pool =
        ObjectPool::install(*poolNode, context.routines, context.sceneRoot,
                            [tweens, physics] { return CubeDesp::makeCubeNode(tweens, physics); });

    rig.manager = GameManager::install(*rig.board->createChild("game manager"), context);
    if (GameManager* gm = rig.manager) {
        gm->cubesParent = rig.cubesParent;
        gm->cubeRoot = rig.cubeRoot;
        gm->cubeSubRoot = rig.cubeSubRoot;
        gm->cubeRoot_shadow = rig.cubeRootShadow;
        gm->cubeSubRoot_shadow = rig.cubeSubRootShadow;
        gm->waitZoneSlots = rig.slots;
        gm->platformImg = rig.platformImg;
        gm->platformAnchor = rig.platformAnchor;
        gm->propBtns = rig.propBtns;
        gm->successEff = rig.board->adopt(LevelEnd::makeSuccessEff());
        gm->adBreakGo = rig.adBreak;
        gm->onEnable();
    }
    return rig;
}

}  // namespace game
