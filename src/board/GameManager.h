#pragma once

#include "engine/core/Link.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardContext.h"
#include "board/CubeMaterial.h"
#include "board/LevelBoard.h"
#include "data/CatalogueLimits.h"
#include "data/Level.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateReport.h"
#include "engine/input/Gesture.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
class Sequence;
class Tween;
}  // namespace engine

namespace game {

class AdPacing;
class BoardGestures;
class BoardSpace;
class CubeDesp;
class HintBooster;
class LevelBuild;
class LevelEnd;
class ShapeFraming;
class ShapeTightening;
class ShapeTurning;
class SlotDesp;
class Tray;
class TrayCounts;
class TutorialPointer;
class UndoAndShuffle;

// The board controller: owns the 3D puzzle while a level is played, and is
// the one face the screens, the simulator and the tests know the board by. It
// holds the board's state (the fields below), its lifecycle, the clearing of
// a level, the tap and the presses; every other job is a class of its own,
// built once with it, that its names hand on to: the level build
// (LevelBuild), the framing (ShapeFraming), the turning (ShapeTurning), the
// tray (Tray) and its counts (TrayCounts), the tightening (ShapeTightening),
// the end of a level (LevelEnd), the boosters (HintBooster, UndoAndShuffle),
// the ad pacing (AdPacing), the first tutorial's finger (TutorialPointer),
// the gesture subscriptions (BoardGestures) and where things are on the
// screen (BoardSpace).
class GameManager : public engine::Component, public LevelBoard, public engine::StateReport {
public:
    using Prefab = std::function<std::unique_ptr<engine::Node>()>;
    // The clock of a level without one: above the play screen's untimed bound.
    static constexpr int UntimedSeconds = 100001;

    // The single controller: nullptr when one already exists (the new one goes).
    static GameManager* install(engine::Node& node, BoardContext context);
    static inline engine::Link<GameManager> Instance{"GameManager"};

    explicit GameManager(BoardContext context);
    ~GameManager() override;
    // The cubes, the tray, the undo stack and the flags, as the simulator's
    // state shows them (BoardState.cpp).
    void reportState(nlohmann::json& state, const engine::StateView& view) const override;

    // The most cubes a level may have to be built: the catalogue's limit, but
    // in benchmarks, which build bigger boxes than any level.
    int cubeLimit = CatalogueLimits::MaxCubes;
    engine::Node* cubesParent = nullptr;
    engine::Node* platformAnchor = nullptr;
    engine::Node* propBtns = nullptr;
    CubeDesp* currSelectCube = nullptr;
    engine::Node* cubeRoot = nullptr;
    engine::Node* cubeSubRoot = nullptr;
    engine::Node* cubeRoot_shadow = nullptr;
    engine::Node* cubeSubRoot_shadow = nullptr;
    float deltaTime = 0;
    engine::RoutineId dragEndSwipeCor = 0;
    glm::vec2 lastFramePos{0};
    std::vector<SlotDesp*> waitZoneSlots;
    bool gameOver = false;
    bool success = false;
    bool isTightening = false;
    std::vector<glm::vec3> moveDirs;
    bool isStartingAni = false;
    bool isShuffling = false;
    bool isHinting = false;
    bool isUndoing = false;
    // A stack: the most recent cube is at the back.
    std::vector<CubeDesp*> placedCubes;
    std::vector<CubeDesp*> cubesInSlots;
    std::vector<std::vector<CubeDesp*>> pairs;
    Prefab megeEffPref;
    std::vector<engine::Node*> megeEffs;
    std::vector<CubeDesp*> currHintings;
    engine::Node* successEff = nullptr;
    engine::Node* adBreakGo = nullptr;
    float ADProtect = -1;
    // No ad yet: the protection window has nothing to run from.
    float lastAdTimeStamp = -std::numeric_limits<float>::infinity();
    engine::Node* purchaseWait = nullptr;
    std::vector<CubeDesp*> allCubes;
    glm::vec3 cubeSubRotation{-17.649f, -47.905f, 18.552f};
    std::vector<CubeMaterial> materials;
    float min_x = 999, max_x = -999;
    float min_y = 999, max_y = -999;
    float min_z = 999, max_z = -999;
    bool canShowInter = false;
    // The first tutorial's cubes; its finger points at the front one.
    std::vector<CubeDesp*> lv1TutorCubes;
    // The platform picture and the width of its sprite's bounds.
    engine::Node* platformImg = nullptr;
    float platformSpriteWidth = 1;
    engine::BoardRandom rng;
    Prefab flyCoinPrefab;
    int reviveNum = 0;
    float enterGameTime = 0;
    // The level on the board is played without a clock (relaxed mode, read
    // when the level starts, so a switch applies from the next level on).
    bool relaxedLevel = false;
    // "relaxed" or "timed", the mode reported with the level's events.
    const char* modeName() const { return relaxedLevel ? "relaxed" : "timed"; }

    // --- lifecycle -------------------------------------------------------
    // The game scene started: one finger, 60 frames a second.
    void Start();
    // Fits the platform to the width of the view.
    void onEnable() override;
    // Lets go of the gesture source and the catch-up routine.
    void onDestroy() override;

    // --- level build (LevelBuild) -----------------------------------------
    // Parks every cube and stops what still runs on the board.
    void releaseScene() override;
    void GoToLevel(int lvid) override;
    std::vector<std::string> getCubeData(const Level& lv, int allTypes);
    const CubeMaterial* getMat(int textureId) const;
    template <typename T>
    void Shuffle(std::vector<T>& list);

    // --- coins
    // A coin award: coins fly into flyTargetPos (none: the coin counter) and
    // each landing adds its share to the coins; onFlyCompleted runs after the last.
    void AddCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                  std::function<void()> onFlyCompleted);

    // --- purchases (Purchase.cpp)
    void Purchase(const std::string& productName, std::function<void()> onPurchaseSuccess) override;
    // The waiting sign over the screens while the store works; it goes by itself after 5 s.
    void PurchashWaitShow();
    void PurchaseWaitHide();

    // --- hint, undo, shuffle and ad pacing -------------------------------
    // The hint booster and the idle hint (HintBooster).
    void HintLogic() override;
    void autoHint();
    std::optional<std::vector<CubeDesp*>> getPairCanHint() const;
    // The most frequent type of the tray list (-1 for none) and its count.
    int getMostCubeFromSlots(int& mostCount) const;
    // The undo booster and the shuffle of a stuck board (UndoAndShuffle).
    void UndoLogic() override;
    void shuffleCubes();
    bool cubeHasHold(const CubeDesp* cube) const;
    bool posHasHold(const glm::vec3& pos) const;
    // The count of each type in the tray list, types in order of appearance.
    std::vector<std::pair<int, int>> findAllTypesInSlots() const;
    // Interstitials and rewarded videos (AdPacing).
    void ShowInterAD(const std::string& position);
    void ShowReward(const std::string& position, std::function<void(bool)> adClosed) override;
    void countDownInterAd();

    // --- input -----------------------------------------------------------
    void OnTap(const engine::Gesture& gesture);
    // The tap once its ray has found a cube (nullptr: it hit none).
    void OnTapCube(CubeDesp* cube);
    void OnTouchStart(const engine::Gesture& gesture);
    void OnTouchDown(const engine::Gesture& gesture);
    void OnTouchUp(const engine::Gesture& gesture);
    void OnDragStart(const engine::Gesture& gesture);
    void OnDrag(const engine::Gesture& gesture);
    void OnDragEnd(const engine::Gesture& gesture);

    // Gesture subscriptions of the board; subscribing twice keeps one handler.
    void subscribeGesture(engine::GestureType type);
    void unsubscribeGesture(engine::GestureType type);
    bool isSubscribed(engine::GestureType type) const;
    void subscribeAllGestures();
    void unsubscribeAllGestures();

    // A world point's position on the interface canvas (the canvas middle is 0).
    glm::vec2 canvasPosition(const glm::vec3& world) const;
    // The interface canvas's size in its own units.
    glm::vec2 canvasSize() const;
    // While the drop-in runs: the height of the screen (viewport units, y up)
    // above which cubes are hidden behind the interface. None otherwise.
    std::optional<float> dropInCeiling() const;
    glm::vec3 viewportPointOf(const glm::vec3& world) const override;
    // The cube of a node hit by a ray through the finger, or none.
    CubeDesp* cubeUnderFinger(const glm::vec2& screen) const;

    // --- tray, end of level and tightening ------------------------------
    // The tap (TapInput.cpp): while the board is busy it takes no cube.
    bool canNotOperator() const override;
    bool levelWon() const override { return success; }
    bool hasCubes() const override { return !allCubes.empty() && !success; }
    // A tapped cube into the tray, on the undo stack.
    void AddCubeToSlot(CubeDesp* cube);
    // The tray (Tray): insertion, flights and slides, merges.
    bool addCubeLogic(CubeDesp* cube);
    void ajustCubesInSlots();
    engine::Node* getMergeEff();
    // What the tray holds (TrayCounts).
    int emptySlots() const;
    int waitZonePlacedCount() const;
    int waitZoneSlotsEmptyCount() const;
    bool waitZoneIsEmpty() const;
    int waitZoneCubeType() const;
    int cubeCountInSlots(int cubeType) const;
    bool isCubeInWaitZontSlots(const CubeDesp* cube) const;

    // The end of the level (LevelEnd): stuck check, win, revives, finish event.
    bool checkState(CubeDesp* checkCube);
    void checkSuccess();
    void OnRevive_NoTime() override;
    engine::Sequence& OnRevive_NoSpace() override;
    void LogFinish(const std::string& result, int lvid, const std::string& reason) override;

    // The tightening of the shape (ShapeTightening).
    void initMoveDirs(const std::string& tighten);
    engine::Sequence& moveToPlane(glm::vec3 dir);
    engine::Sequence& moveToMargin(glm::vec3 dir);
    // The added cube completes a triple in the tray; the tray is full.
    bool thisAddCanTriggerMerge(const CubeDesp* addCube) const;
    bool isOutSpace() const;

    BoardContext& context() { return ctx; }

private:
    // The jobs the controller hands its names on to, each built once with it;
    // those that use another are built after it.
    BoardContext ctx;
    std::unique_ptr<BoardGestures> gestures;
    std::unique_ptr<TrayCounts> trayCounts;
    std::unique_ptr<BoardSpace> space;
    std::unique_ptr<TutorialPointer> tutor;
    std::unique_ptr<ShapeFraming> framing;
    std::unique_ptr<ShapeTightening> tightening;
    std::unique_ptr<ShapeTurning> turning;
    std::unique_ptr<Tray> tray;
    std::unique_ptr<LevelBuild> levelBuild;
    std::unique_ptr<LevelEnd> levelEnd;
    std::unique_ptr<AdPacing> adPacing;
    std::unique_ptr<HintBooster> hints;
    std::unique_ptr<UndoAndShuffle> undoShuffle;
    // The screens know the board by its interface.
    engine::InstanceClaim<LevelBoard> boardHandle{LevelBoard::Instance, this};
};

template <typename T>
void GameManager::Shuffle(std::vector<T>& list) {
    // Fisher-Yates with the board's own generator.
    int i = static_cast<int>(list.size());
    while (i > 0) {
        int k = rng.next(i);
        --i;
        std::swap(list[k], list[i]);
    }
}

}  // namespace game
