#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/DesktopControls.h"
#include "app/GameApp.h"
#include "app/render/SceneRenderer.h"
#include "board/BoardRig.h"
#include "board/CubeDrawList.h"
#include "board/LevelSource.h"
#include "board/PlayerProgress.h"
#include "platform/DesktopHaptics.h"
#include "platform/LocalAnalyticsSink.h"
#include "platform/TestAdNetwork.h"
#include "services/DesktopAdManager.h"
#include "services/DesktopHapticsService.h"
#include "services/IAPManager.h"
#include "services/LocalStatistics.h"
#include "services/PurchaseLedger.h"
#include "services/SandboxStorePackage.h"

namespace game {

class GameScreens;

// The game scene as an editor would have saved it: the board, the tray, the
// platform and every screen, built under the app's world and canvas and wired
// to each other and to the services.
class GameScene {
public:
    explicit GameScene(GameApp& app);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Starts at a level, or at the loading screen and then home when none is
    // given; the loading screen runs loadingSteps (real loading work) first.
    void start(std::optional<int> level);
    std::vector<std::function<void()>> loadingSteps;
    SceneView view();

    BoardRig& board() { return rig; }
    GameScreens& gameScreens() { return *screens; }
    LocalStatistics& statistics() { return *stats; }
    platform::TestAdNetwork& testAds() { return adNetwork; }
    // Keys, back and the window's focus.
    DesktopControls& controls() { return desktopControls; }
    platform::SandboxStore& sandboxStore() { return *store; }

private:
    void buildBoard();
    void buildAds();
    void addTrayTiles();
    void updateParticles(float dt);

    GameApp& app;
    std::unique_ptr<platform::LocalAnalyticsSink> analyticsSink;
    std::unique_ptr<LocalStatistics> stats;
    platform::DesktopHaptics hapticDevice;
    std::unique_ptr<DesktopHapticsService> haptics;
    platform::TestAdNetwork adNetwork;
    std::unique_ptr<DesktopAdManager> ads;
    class TestAdOverlay* adOverlay = nullptr;
    DesktopControls desktopControls{app, adOverlay};

    // --- the store: the sandbox, its package, the ledger the player's values
    // go through, the purchase manager and the store's own dialog.
    void buildStore();
    std::unique_ptr<PurchaseLedger> purchaseLedger;
    std::unique_ptr<platform::SandboxStore> store;
    std::unique_ptr<SandboxStorePackage> storePackage;
    std::unique_ptr<IAPManager> iap;
    class StoreDialogOverlay* storeDialog = nullptr;
    // --- end of the store's part
    CatalogueLevels levels;
    StoredProgress progress;
    BoardRig rig;
    // The cubes the renderer draws, kept between frames.
    std::unique_ptr<CubeDrawList> cubeDrawList;
    std::unique_ptr<GameScreens> screens;
};

}  // namespace game
