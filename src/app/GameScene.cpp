#include "app/GameScene.h"

#include "app/GameScreens.h"
#include "app/SceneLinks.h"
#include "data/ComfortSettings.h"

#include <SDL.h>

#include "app/GameLanguage.h"
#include "board/CubeDrawList.h"
#include "board/GameManager.h"
#include "board/SlotDesp.h"
#include "data/ApplicationModel.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "screens/home/NoAdButton.h"
#include "services/NetworkUtils.h"
#include "services/StoreDialogOverlay.h"
#include "services/TestAdOverlay.h"
#include "services/TrackingConsent.h"

namespace game {

namespace {

// The platform picture is 1024 x 320; its sprite is 10 units wide in the world.
constexpr float PlatformSpriteWidth = 10.0f;

}  // namespace

GameScene::GameScene(GameApp& app) : app(app) {
    // --- network: before the analytics start, which may send the first-open report ---
    http = std::make_unique<platform::HttpClient>(app.dispatcher);
    NetworkUtils::bind(http.get(), &app.dispatcher, &app.frameClock);
    // --- end network ---
    // Every player value goes through the purchase ledger, which first ends a
    // purchase's grant that the last run left half done.
    purchaseLedger = std::make_unique<PurchaseLedger>(*app.prefs);
    ApplicationModel::bind(*purchaseLedger, *app.clock, app.coinCounters);
    // Every label speaks the player's language from the first frame on.
    GameLanguage::apply(app.systemLanguage);

    // --- analytics ---
    // The back end's store is a file beside the player's values in the window
    // (and in the simulator with --prefs); other runs keep it in memory. The
    // façade starts with the scene (start()); a link given on the command line
    // waits in the social SDK for it.
    auto backendConfig = platform::SqliteAnalyticsStore::Config::fromSettings();
    if (app.analyticsReadyDelaySeconds)
        backendConfig.readyDelaySeconds = *app.analyticsReadyDelaySeconds;
    backendStore = std::make_unique<platform::SqliteAnalyticsStore>(app.analyticsPath,
                                                                    backendConfig, &app.dispatcher);
    analyticsCache = std::make_unique<AnalyticsBackendCache>(*backendStore, *app.clock);
    socialSdk = std::make_unique<platform::SocialSdk>(&app.dispatcher);
    if (app.openUrl) socialSdk->openUrl(*app.openUrl);
    stats =
        std::make_unique<AnalyticsFacade>(*app.prefs, *app.clock, app.frameClock, *analyticsCache,
                                          *socialSdk, firstOpenReport, app.seed);
    // Nothing is asked of a build that has nowhere to send the report.
    trackingConsent =
        std::make_unique<TrackingConsent>(*app.prefs, [] { return NetworkUtils::hasEndpoint(); });
    stats->useConsent(trackingConsent.get());
    app.addUpdate([this](float) {
        backendStore->writeDueBatch(this->app.frameClock.realtimeSinceStartup());
    });
    // --- end analytics ---
    haptics = std::make_unique<DesktopHapticsService>(hapticDevice);

    buildAds();
    buildStore();
    buildBoard();
    if (rig.manager) screens = std::make_unique<GameScreens>(app, *rig.manager, *trackingConsent);
    app.addUpdate([this](float dt) { updateParticles(dt); });
    // --- analytics ---
    // The app quitting writes the waiting batch, after the other quit hooks
    // have sent theirs: a closed browser page is never torn down.
    app.addQuitHook([this] { backendStore->flush(); });
    // --- end analytics ---
}

GameScene::~GameScene() {
    // Nothing hears the store once the scene goes.
    iap.reset();
    AdManager::onAdsRemoved = nullptr;
    app.routines.stopEverything();
    app.tweens.killAll();
    screens.reset();
    cubeDrawList.reset();
    if (rig.board) app.world().destroyChild(rig.board);
    ApplicationModel::reset();
    // --- network ---
    NetworkUtils::unbind();
    // --- end network ---
}

void GameScene::buildBoard() {
    BoardContext context;
    context.clock = &app.frameClock;
    context.random = &app.random;
    context.tweens = &app.tweens;
    context.routines = &app.routines;
    context.gestures = &app.gestures;
    context.physics = &app.physics;
    context.camera = &app.camera;
    context.levels = &levels;
    context.progress = &progress;
    context.sceneRoot = &app.world();
    context.canvas = &app.canvas();
    rig = BoardRig::build(app.world(), context);
    if (rig.board) cubeDrawList = std::make_unique<CubeDrawList>(*rig.board);

    // The platform picture under the shape.
    rig.platformImg->addComponent<engine::SpriteRenderer>(
        "textures/platform.png", glm::vec2(PlatformSpriteWidth, PlatformSpriteWidth * 320 / 1024));
    if (rig.manager) {
        // The board shuffles with its own generator, seeded apart from the engine's.
        rig.manager->rng.seed(app.seed);
        rig.manager->platformSpriteWidth = PlatformSpriteWidth;
        rig.manager->onEnable();
        rig.manager->Start();
    }
    addTrayTiles();
}

void GameScene::buildAds() {
    ads = std::make_unique<DesktopAdManager>(adNetwork, *app.prefs, *stats);
    AdManager::onAdsRemoved = [] { NoAdButton::hideEverySeller(); };
    app.addUpdate([this](float dt) {
        ads->update(dt);
        if (adOverlay) adOverlay->update();
    });
}

// --- the store
void GameScene::buildStore() {
    store = std::make_unique<platform::SandboxStore>(*app.storeRecord);
    storePackage = std::make_unique<SandboxStorePackage>(*store);
    // Starts the store; it answers at the next update.
    iap = std::make_unique<IAPManager>(*storePackage, *purchaseLedger, *ads);
    app.addUpdate([this](float dt) {
        store->update(dt);
        if (storeDialog) storeDialog->update();
    });
}
// --- end of the store's part

void GameScene::addTrayTiles() {
    // A soft tile under each of the seven tray places, so an empty tray reads as
    // seven places waiting for cubes. They hang under the platform, which shows
    // only while a level is on; its scale is undone so they keep the tray's size.
    float platformScale = rig.platform->lossyScale().x;
    float trayScale = rig.tray->lossyScale().x;
    for (int i = 0; i < static_cast<int>(rig.slots.size()); ++i) {
        glm::vec3 world =
            rig.tray->transformPoint(rig.slots[i]->node()->localPosition() + glm::vec3(0, 0, 0.6f));
        engine::Node* tile = rig.platform->createChild("slot tile " + std::to_string(i));
        tile->setPosition(world);
        tile->setLocalScale(trayScale / platformScale);
        auto* sprite = tile->addComponent<engine::SpriteRenderer>("textures/panel.png",
                                                                  glm::vec2(1.08f, 1.08f));
        sprite->color = {1.0f, 1.0f, 1.0f, 0.6f};
        sprite->order = 1;
    }
    // One panel behind the seven places holds them together as the tray: the
    // rounded tile's picture cut in three, its ends kept round and its middle
    // stretched to the tray's length.
    if (rig.slots.size() < 2) return;
    const glm::vec3 first = rig.slots.front()->node()->localPosition();
    const glm::vec3 last = rig.slots.back()->node()->localPosition();
    const float pitch = (last.x - first.x) / static_cast<float>(rig.slots.size() - 1);
    const float height = pitch * 1.3f, length = last.x - first.x + pitch * 1.2f;
    const glm::vec3 middle = (first + last) * 0.5f + glm::vec3(0, 0, 0.7f);
    struct Piece {
        float from, to, uvFrom, uvTo;
    };
    const float cap = height * 0.5f;
    for (const Piece& piece : {Piece{-length * 0.5f, -length * 0.5f + cap, 0.0f, 0.5f},
                               Piece{-length * 0.5f + cap, length * 0.5f - cap, 0.5f, 0.5f},
                               Piece{length * 0.5f - cap, length * 0.5f, 0.5f, 1.0f}}) {
        engine::Node* part = rig.platform->createChild("tray panel");
        part->setPosition(
            rig.tray->transformPoint(middle + glm::vec3((piece.from + piece.to) * 0.5f, 0, 0)));
        part->setLocalScale(trayScale / platformScale);
        auto* sprite = part->addComponent<engine::SpriteRenderer>(
            "textures/panel.png", glm::vec2(piece.to - piece.from, height));
        sprite->uvRect = {piece.uvFrom, 0.0f, piece.uvTo, 1.0f};
        sprite->color = {0.45f, 0.38f, 0.78f, 0.6f};
        sprite->order = 0;
    }
}

void GameScene::updateParticles(float dt) {
    for (auto* system : engine::ParticleSystem::activeUnder(app.world()))
        system->update(dt);
}

void GameScene::start(std::optional<int> level) {
    // Every part can reach the parts it calls, or the game stops here saying which not.
    SceneLinks::check();
    // --- ads: the façade starts with the scene; the board's protection window
    // after an ad comes from the ad configuration ---
    ads->start();
    if (rig.manager) rig.manager->ADProtect = ads->interProtectSeconds();
    // --- end ads ---
    // --- analytics ---
    stats->start();
    // --- end analytics ---
    // The test ad draws above every screen and takes every tap while it shows.
    if (!adOverlay) adOverlay = TestAdOverlay::create(app.canvas(), adNetwork, ads->mediation());
    // The store's own dialog lies above everything, the test ad too.
    if (!storeDialog) storeDialog = StoreDialogOverlay::create(app.canvas(), *store);
    if (!screens) return;
    // A level asked for on the command line becomes the current level, as the
    // home screen's start button would play it.
    if (level)
        screens->startLevel(*level);
    else
        screens->startWithLoading(loadingSteps);
}

SceneView GameScene::view() {
    SceneView v;
    v.world = &app.world();
    v.canvas = &app.canvas();
    v.camera = &app.camera;
    v.column = app.gameColumn();
    CubeDrawList* cubes = cubeDrawList.get();
    v.collectCubes = [cubes](std::vector<engine::CubeInstance>& out) {
        if (cubes) cubes->collect(out);
    };
    v.collectPicturesAhead = [cubes](std::vector<PictureSheets::Cell>& out) {
        if (cubes)
            out.insert(out.end(), cubes->picturesLeftOut().begin(), cubes->picturesLeftOut().end());
    };
    GameManager* manager = rig.manager;
    v.cubeCeiling = [manager] { return manager ? manager->dropInCeiling() : std::nullopt; };
    v.textScale = ComfortSettings::textScale();
    return v;
}

}  // namespace game
