/*
 * Runs the board controller's lifecycle and clears a level, while most of its other methods pass
 * straight through to helper objects built in the constructor. The state those helpers share
 * (flags, cube lists, tray slots) lives in this object's public fields, and most helpers receive
 * the controller itself to reach it. Touch input flows from the gesture source through the
 * closures made in subscribeGesture to the On... handlers. releaseScene returns the shared state
 * to an empty board with input closed, and onDestroy cuts the subscriptions, timers and routine
 * that could still call back.
 */
#include "board/GameManager.h"

#include <algorithm>
#include <random>

#include "board/AdPacing.h"
#include "board/BoardGestures.h"
#include "board/BoardSpace.h"
#include "board/CubeData.h"
#include "board/CubeDesp.h"
#include "board/HintBooster.h"
#include "board/LevelBuild.h"
#include "board/LevelEnd.h"
#include "board/LevelHandOvers.h"
#include "board/ObjectPool.h"
#include "board/ShapeFraming.h"
#include "board/ShapeTightening.h"
#include "board/ShapeTurning.h"
#include "board/SlotDesp.h"
#include "board/Tray.h"
#include "board/TrayCounts.h"
#include "board/TutorialPointer.h"
#include "board/UndoAndShuffle.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/input/GestureSource.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace game {

GameManager* GameManager::install(engine::Node& node, BoardContext context) {
    // With a controller already linked, a second call builds nothing: the context passed in is
    // dropped and the first controller stays in charge. Callers must therefore be ready for a null
    // result.
    if (Instance.linked()) return nullptr;
    Instance = node.addComponent<GameManager>(std::move(context));
    return Instance.linked();
}

// Members are initialised in the order the header declares them, not the order written here. That
// order has to keep ctx ahead of every helper, space ahead of tutor, tightening ahead of tray, and
// framing and tutor ahead of levelBuild, because each is dereferenced while the next is built. A
// helper's constructor must not call back into helpers that come later, as they do not exist yet.
GameManager::GameManager(BoardContext context)
    : rng(std::random_device{}()),
      ctx(std::move(context)),
      gestures(std::make_unique<BoardGestures>(ctx.gestures)),
      trayCounts(std::make_unique<TrayCounts>(waitZoneSlots, cubesInSlots)),
      space(std::make_unique<BoardSpace>(ctx)),
      tutor(std::make_unique<TutorialPointer>(ctx, *space, lv1TutorCubes,
                                              [this] { return canNotOperator(); })),
      framing(std::make_unique<ShapeFraming>(*this)),
      tightening(std::make_unique<ShapeTightening>(*this)),
      turning(std::make_unique<ShapeTurning>(*this)),
      tray(std::make_unique<Tray>(*this, *tightening)),
      levelBuild(std::make_unique<LevelBuild>(*this, *framing, *tutor)),
      levelEnd(std::make_unique<LevelEnd>(*this)),
      adPacing(std::make_unique<AdPacing>(*this)),
      hints(std::make_unique<HintBooster>(*this)),
      undoShuffle(std::make_unique<UndoAndShuffle>(*this)) {
    megeEffPref = &Tray::makeMergeEff;
}

GameManager::~GameManager() {
    // The link is cleared only if it points at this object, so destroying some other controller
    // cannot unhook the one in use.
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    // One finger at a time and 60 frames a second: the gesture source follows
    // a single pointer and every loop steps at 1/60 s, so there is nothing to
    // switch here.
}

void GameManager::onEnable() {
    // 10.191166 is the width of the view at distance 14 for a 40 degree
    // vertical view: the platform spans the screen less 0.4 units.
    if (!platformImg || !platformImg->parent() || !ctx.camera) return;
    float ownScale = platformImg->localScale().x;
    // A zero width or scale would make the division below meaningless, so the parent keeps the
    // scale it had.
    if (platformSpriteWidth * ownScale == 0) return;
    // At aspect 0.5625 the target width is 0.5625 * 10.191166 - 0.4, about 5.33; a sprite 1 wide
    // at own scale 2 then gives a parent scale of about 2.67. Only the parent is scaled and the
    // picture's own scale is just read, so enabling again gives the same result instead of
    // compounding.
    float scale = (ctx.camera->aspect() * 10.191166f - 0.4f) / (platformSpriteWidth * ownScale);
    platformImg->parent()->setLocalScale(scale);
}

void GameManager::onDestroy() {
    // The subscribed closures hold a bare pointer to this controller, so they have to go before it
    // does.
    unsubscribeAllGestures();
    // Timers that call back into the controller end with it.
    if (ctx.tweens) {
        ctx.tweens->killById("hint sequence");
        ctx.tweens->killById("interadSeq");
        ctx.tweens->killByTarget(this);
    }
    if (dragEndSwipeCor && ctx.routines) ctx.routines->stop(dragEndSwipeCor);
    // Handle 0 stands for no routine, so a repeated call does not stop the same one twice.
    dragEndSwipeCor = 0;
}

const CubeMaterial* GameManager::getMat(int textureId) const {
    // Sheets count from 1; there is no sheet 0.
    if (textureId <= 0 || textureId > static_cast<int>(materials.size())) return nullptr;
    // With three sheets, ids 1 to 3 map to indices 0 to 2, while 0 and 4 give null. The pointer
    // leads into the vector, so it must not be kept across a change to materials.
    return &materials[textureId - 1];
}

// Draws on the context's level source and random generator, not on the board's own rng. Both are
// dereferenced unchecked, so the context must supply them.
std::vector<std::string> GameManager::getCubeData(const Level& lv, int allTypes) {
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

    engine::Node* poolNode = ObjectPool::Instance->node();
    // The cubes are handed over before the lists are cleared, since allCubes is what tells the
    // call which cubes to park.
    CubeDesp::DestroyAll(allCubes, poolNode);
    allCubes.clear();
    placedCubes.clear();
    cubesInSlots.clear();
    pairs.clear();
    // Clearing cubesInSlots does not touch the slots' own holders, so each occupied slot is
    // emptied separately. The holder is set to null last, because it is still needed to reach the
    // cube being parked.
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
    tutor->stop();
    tray->releaseTray();

    if (ctx.tweens) {
        // Only the hint timer is ended by id here; "interadSeq" is left alone by this method and
        // is ended in onDestroy.
        ctx.tweens->killById("hint sequence");
        // A drop-in, merge, tightening or revive still running must not move
        // the parked cubes or open input.
        ctx.tweens->killByTarget(cubesParent);
    }
    unsubscribeAllGestures();
    // Hides the same parent node that onEnable scales, so the picture's own active state is
    // unchanged.
    if (platformImg && platformImg->parent()) platformImg->parent()->setActive(false);
}

glm::vec2 GameManager::canvasPosition(const glm::vec3& world) const {
    return space->canvasPosition(world);
}

glm::vec2 GameManager::canvasSize() const {
    return space->canvasSize();
}

glm::vec3 GameManager::viewportPointOf(const glm::vec3& world) const {
    return space->viewportPointOf(world);
}

void GameManager::subscribeGesture(engine::GestureType type) {
    using engine::GestureType;
    void (GameManager::*handler)(const engine::Gesture&) = nullptr;
    // There is no default case: handler starts null and the closure below calls through it
    // unchecked, so a new gesture type needs its own case here before anyone subscribes to it.
    switch (type) {
        case GestureType::SimpleTap:
            handler = &GameManager::OnTap;
            break;
        case GestureType::TouchUp:
            handler = &GameManager::OnTouchUp;
            break;
        case GestureType::Drag:
            handler = &GameManager::OnDrag;
            break;
        case GestureType::DragEnd:
            handler = &GameManager::OnDragEnd;
            break;
        case GestureType::TouchStart:
            handler = &GameManager::OnTouchStart;
            break;
        case GestureType::DragStart:
            handler = &GameManager::OnDragStart;
            break;
        case GestureType::TouchDown:
            handler = &GameManager::OnTouchDown;
            break;
    }
    // The member pointer is captured by value, so the closure outlives this call, but it also
    // captures this and is valid only as long as the controller.
    gestures->subscribe(
        type, [this, handler](const engine::Gesture& gesture) { (this->*handler)(gesture); });
}

void GameManager::unsubscribeGesture(engine::GestureType type) {
    gestures->unsubscribe(type);
}

bool GameManager::isSubscribed(engine::GestureType type) const {
    return gestures->isSubscribed(type);
}

void GameManager::subscribeAllGestures() {
    for (engine::GestureType type : BoardGestures::All)
        subscribeGesture(type);
}

void GameManager::unsubscribeAllGestures() {
    gestures->unsubscribeAll();
}

void GameManager::GoToLevel(int lvid) {
    levelBuild->GoToLevel(lvid);
}

std::optional<float> GameManager::dropInCeiling() const {
    // The framing's ceiling is consulted only while isStartingAni is set. Since releaseScene
    // clears that flag, an interrupted drop-in stops reporting a ceiling at once.
    return isStartingAni ? framing->ceiling() : std::nullopt;
}

void GameManager::initMoveDirs(const std::string& tighten) {
    tightening->initMoveDirs(tighten);
}

engine::Sequence& GameManager::moveToPlane(glm::vec3 dir) {
    return tightening->moveToPlane(dir);
}

engine::Sequence& GameManager::moveToMargin(glm::vec3 dir) {
    return tightening->moveToMargin(dir);
}

bool GameManager::thisAddCanTriggerMerge(const CubeDesp* addCube) const {
    return trayCounts->completesTriple(addCube);
}

bool GameManager::isOutSpace() const {
    return trayCounts->isOutOfSpace();
}

bool GameManager::checkState(CubeDesp* checkCube) {
    return levelEnd->checkState(checkCube);
}

void GameManager::checkSuccess() {
    levelEnd->checkSuccess();
}

void GameManager::OnRevive_NoTime() {
    levelEnd->OnRevive_NoTime();
}

engine::Sequence& GameManager::OnRevive_NoSpace() {
    return levelEnd->OnRevive_NoSpace();
}

void GameManager::LogFinish(const std::string& result, int lvid, const std::string& reason) {
    levelEnd->LogFinish(result, lvid, reason);
}

void GameManager::ShowInterAD(const std::string& position) {
    adPacing->ShowInterAD(position);
}

void GameManager::ShowReward(const std::string& position, std::function<void(bool)> adClosed) {
    adPacing->ShowReward(position, std::move(adClosed));
}

void GameManager::countDownInterAd() {
    adPacing->countDownInterAd();
}

void GameManager::HintLogic() {
    hints->HintLogic();
}

void GameManager::autoHint() {
    hints->autoHint();
}

std::optional<std::vector<CubeDesp*>> GameManager::getPairCanHint() const {
    return hints->getPairCanHint();
}

// Gives back two results: the type as the return value and its count through mostCount, which the
// caller must supply as a variable.
int GameManager::getMostCubeFromSlots(int& mostCount) const {
    return trayCounts->mostCommonType(mostCount);
}

void GameManager::UndoLogic() {
    undoShuffle->UndoLogic();
}

void GameManager::shuffleCubes() {
    undoShuffle->shuffleCubes();
}

bool GameManager::cubeHasHold(const CubeDesp* cube) const {
    return undoShuffle->cubeHasHold(cube);
}

bool GameManager::posHasHold(const glm::vec3& pos) const {
    return undoShuffle->posHasHold(pos);
}

std::vector<std::pair<int, int>> GameManager::findAllTypesInSlots() const {
    return trayCounts->typesInList();
}

bool GameManager::addCubeLogic(CubeDesp* cube) {
    return tray->addCubeLogic(cube);
}

void GameManager::ajustCubesInSlots() {
    tray->ajustCubesInSlots();
}

engine::Node* GameManager::getMergeEff() {
    return tray->getMergeEff();
}

int GameManager::emptySlots() const {
    return trayCounts->emptySlots();
}

int GameManager::waitZonePlacedCount() const {
    return trayCounts->placedCount();
}

int GameManager::waitZoneSlotsEmptyCount() const {
    return trayCounts->emptyCount();
}

bool GameManager::waitZoneIsEmpty() const {
    return trayCounts->isEmpty();
}

int GameManager::waitZoneCubeType() const {
    return trayCounts->typeCount();
}

int GameManager::cubeCountInSlots(int cubeType) const {
    return trayCounts->countOf(cubeType);
}

bool GameManager::isCubeInWaitZontSlots(const CubeDesp* cube) const {
    return trayCounts->holds(cube);
}

void GameManager::AddCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                           std::function<void()> onFlyCompleted) {
    // Unlike the tray and booster calls, this goes to a shared instance and not to a helper owned
    // here, so that instance must exist before coins are awarded. The callback is moved along and
    // must not be used here afterwards.
    CoinFlights::Instance->AddCoins(count, flyTargetPos, origin, std::move(onFlyCompleted));
}

}  // namespace game
