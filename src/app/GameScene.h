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
#include "platform/HttpClient.h"
#include "platform/SocialSdk.h"
#include "platform/SqliteAnalyticsStore.h"
#include "platform/TestAdNetwork.h"
#include "services/AnalyticsBackendCache.h"
#include "services/AnalyticsFacade.h"
#include "services/DesktopAdManager.h"
#include "services/DesktopHapticsService.h"
#include "services/IAPManager.h"
#include "services/NetworkFirstOpenReport.h"
#include "services/PurchaseLedger.h"
#include "services/SandboxStorePackage.h"
#include "services/TrackingConsent.h"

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
    // --- analytics: the façade, the back end's cache, its store and the social SDK ---
    AnalyticsFacade& statistics() { return *stats; }
    TrackingConsent& consent() { return *trackingConsent; }
    AnalyticsBackendCache& analyticsBackend() { return *analyticsCache; }
    platform::SqliteAnalyticsStore& analyticsStore() { return *backendStore; }
    platform::SocialSdk& social() { return *socialSdk; }
    // --- end analytics ---
    platform::TestAdNetwork& testAds() { return adNetwork; }
    DesktopAdManager& adManager() { return *ads; }
    // Keys, back and the window's focus.
    DesktopControls& controls() { return desktopControls; }
    platform::SandboxStore& sandboxStore() { return *store; }

private:
    void buildBoard();
    void buildAds();
    void addTrayTiles();
    void updateParticles(float dt);

    GameApp& app;
    // --- network (first-open report, connectivity probe) ---
    // Made first and gone last: everything after it may send requests.
    std::unique_ptr<platform::HttpClient> http;
    NetworkFirstOpenReport firstOpenReport;
    // --- end network ---
    // --- analytics ---
    std::unique_ptr<platform::SqliteAnalyticsStore> backendStore;
    std::unique_ptr<AnalyticsBackendCache> analyticsCache;
    std::unique_ptr<platform::SocialSdk> socialSdk;
    // The player's consent to the first-open report; outlives the façade.
    std::unique_ptr<TrackingConsent> trackingConsent;
    std::unique_ptr<AnalyticsFacade> stats;
    // --- end analytics ---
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
