#include "board/GameManager.h"

#include <algorithm>
#include <random>

#include "board/CubeData.h"
#include "board/CubeDesp.h"
#include "board/ObjectPool.h"
#include "board/SlotDesp.h"
#include "engine/core/Node.h"

namespace game {

GameManager* GameManager::install(engine::Node& node, BoardContext context) {
    if (Instance) return nullptr;
    Instance = node.addComponent<GameManager>(std::move(context));
    return Instance;
}

GameManager::GameManager(BoardContext context)
    : rng(std::random_device{}()), ctx(std::move(context)) {}

GameManager::~GameManager() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    ctx.hooks.setMultiTouch(false);
    ctx.hooks.setTargetFrameRate(60);
}

void GameManager::onEnable() {
    // 10.191166 is the width of the view at distance 14 for a 40 degree
    // vertical view: the platform spans the screen less 0.4 units.
    if (!platformImg || !platformImg->parent() || !ctx.camera) return;
    float ownScale = platformImg->localScale().x;
    if (platformSpriteWidth * ownScale == 0) return;
    float scale = (ctx.camera->aspect() * 10.191166f - 0.4f) / (platformSpriteWidth * ownScale);
    platformImg->parent()->setLocalScale(scale);
}

void GameManager::onDestroy() {
    unsubscribeAllGestures();
    if (dragEndSwipeCor) ctx.routines->stop(dragEndSwipeCor);
    dragEndSwipeCor = 0;
}

void GameManager::resetBounds() {
    min_x = min_y = min_z = 999;
    max_x = max_y = max_z = -999;
}

void GameManager::widenBounds(const glm::vec3& p) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
    min_z = std::min(min_z, p.z);
    max_z = std::max(max_z, p.z);
}

const CubeMaterial* GameManager::getMat(int textureId) const {
    // Sheets count from 1; there is no sheet 0.
    if (textureId <= 0 || textureId > static_cast<int>(materials.size())) return nullptr;
    return &materials[textureId - 1];
}

std::vector<std::string> GameManager::getCubeData(const LevelRecord& lv, int allTypes) {
    return CubeData::getCubeData(lv, allTypes, *ctx.levels, *ctx.random);
}

void GameManager::releaseScene() {
    canShowInter = false;
    isTightening = false;
    gameOver = false;
    success = false;
    isStartingAni = false;
    isShuffling = false;
    isHinting = false;
    isUndoing = false;
    reviveNum = 0;

    engine::Node* poolNode = ObjectPool::Instance ? ObjectPool::Instance->node() : nullptr;
    for (CubeDesp* cube : allCubes)
        cube->Destroy(poolNode);
    allCubes.clear();
    placedCubes.clear();
    cubesInSlots.clear();
    pairs.clear();
    for (SlotDesp* slot : waitZoneSlots) {
        if (!slot->CurrCubeHolder()) continue;
        slot->CurrCubeHolder()->Destroy(poolNode);
        slot->CurrCubeHolder(nullptr);
    }
    // Parked cubes go back to the pool for the next level, so nothing may
    // still point at them.
    currSelectCube = nullptr;
    currHintings.clear();
    lv1TutorCubes.clear();

    ctx.animator->kill("hint sequence");
    unsubscribeAllGestures();
    if (platformImg && platformImg->parent()) platformImg->parent()->setActive(false);
}

glm::vec2 GameManager::canvasPosition(const glm::vec3& world) const {
    glm::vec3 viewport = ctx.camera->worldToViewportPoint(world);
    return (glm::vec2(viewport) - glm::vec2(0.5f)) * ctx.hooks.canvasSize();
}

void GameManager::subscribeGesture(GestureKind kind) {
    int& token = gestureTokens[kindIndex(kind)];
    if (token != 0) return;
    GestureHub::Handler handler;
    switch (kind) {
        case GestureKind::SimpleTap:
            handler = [this](const Gesture& g) { OnTap(g); };
            break;
        case GestureKind::TouchUp:
            handler = [this](const Gesture& g) { OnTouchUp(g); };
            break;
        case GestureKind::Drag:
            handler = [this](const Gesture& g) { OnDrag(g); };
            break;
        case GestureKind::DragEnd:
            handler = [this](const Gesture& g) { OnDragEnd(g); };
            break;
        case GestureKind::TouchStart:
            handler = [this](const Gesture& g) { OnTouchStart(g); };
            break;
        case GestureKind::DragStart:
            handler = [this](const Gesture& g) { OnDragStart(g); };
            break;
        case GestureKind::TouchDown:
            handler = [this](const Gesture& g) { OnTouchDown(g); };
            break;
    }
    token = ctx.gestures->subscribe(kind, std::move(handler));
}

void GameManager::unsubscribeGesture(GestureKind kind) {
    int& token = gestureTokens[kindIndex(kind)];
    if (token == 0) return;
    ctx.gestures->unsubscribe(token);
    token = 0;
}

bool GameManager::isSubscribed(GestureKind kind) const {
    return gestureTokens[kindIndex(kind)] != 0;
}

void GameManager::subscribeAllGestures() {
    for (GestureKind kind :
         {GestureKind::SimpleTap, GestureKind::TouchUp, GestureKind::Drag, GestureKind::DragEnd,
          GestureKind::TouchStart, GestureKind::DragStart, GestureKind::TouchDown})
        subscribeGesture(kind);
}

void GameManager::unsubscribeAllGestures() {
    for (int i = 0; i < static_cast<int>(gestureTokens.size()); ++i)
        unsubscribeGesture(static_cast<GestureKind>(i));
}

}  // namespace game
