#include "app/GameScreens.h"

#include "app/GameApp.h"
#include "board/GameManager.h"
#include "data/ApplicationModel.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/home/ButterFlyManager.h"
#include "screens/home/CoinAward.h"
#include "screens/home/FlyCoinEffectManager.h"
#include "screens/home/Loading.h"
#include "screens/home/MainPage.h"
#include "screens/home/MoreLives.h"
#include "screens/home/MusicController.h"
#include "screens/home/UIUtils.h"
#include "screens/level/FailPage.h"
#include "screens/level/LevelPageLinks.h"
#include "screens/level/LifeRules.h"
#include "screens/level/PausePage.h"
#include "screens/level/PlayPage.h"
#include "screens/level/PlayPageScreen.h"
#include "screens/level/QuitConfirm.h"
#include "screens/level/RevivePage.h"
#include "screens/level/VictoryPage.h"
#include "services/AdManager.h"

namespace game {

namespace {

engine::Node* load(const char* path, engine::Node& parent) {
    engine::Node* root = engine::LayoutLoader::load(path, parent);
    if (!root) {
        engine::Log::error(std::string("the screen ") + path + " could not be built");
        root = parent.createChild(path);
    }
    return root;
}

}  // namespace

GameScreens::GameScreens(GameApp& app, GameManager& gm) : app(app), gm(gm) {
    MusicController::bind(app.sound.get());

    // What the screens ask of the board.
    board.canNotOperator = [this] { return this->gm.canNotOperator(); };
    board.success = [this] { return this->gm.success; };
    board.HintLogic = [this] { this->gm.HintLogic(); };
    board.UndoLogic = [this] { this->gm.UndoLogic(); };
    board.OnRevive_NoTime = [this] { this->gm.OnRevive_NoTime(); };
    board.OnRevive_NoSpace = [this]() -> engine::Sequence* { return &this->gm.OnRevive_NoSpace(); };
    board.LogFinish = [this](const std::string& result, int level, const std::string& reason) {
        this->gm.LogFinish(result, level, reason);
    };
    board.GoToLevel = [this](int level) { GoToLevel(level); };
    board.releaseScene = [this] { releaseScene(); };
    board.hasCubes = [this] { return !this->gm.allCubes.empty() && !this->gm.success; };

    routes = ScreenRoutes::standIn();
    routes.showHome = [this](int stars) { showHome(stars); };
    routes.startFromHome = [this] {
        if (home) home->startGame();
    };
    routes.openLivesOffer = [this] {
        if (moreLives) moreLives->Show();
    };

    // Drawing order: home below, the play screen, its pop-ups, loading on top.
    buildHome();
    buildLevelScreens();
    // The notice shown for the half second before an interstitial.
    engine::Node* adBreak = load("layouts/ad_break.json", app.canvas());
    adBreak->setActive(false);
    gm.adBreakGo = adBreak;
    loadingRoot = load("layouts/loading.json", app.canvas());
    loadingRoot->setActive(false);
    wireBoardHooks();

    // Closing the app during a level costs a life, as leaving it would.
    app.addQuitHook([this] { LifeRules::OnApplicationQuit(board, *this->app.clock); });
    app.onBack = [this] { back(); };
    app.addUpdate([this](float dt) {
        if (flyEffects) flyEffects->update(dt);
    });
}

GameScreens::~GameScreens() {
    app.onBack = nullptr;
    MusicController::bind(nullptr);
}

void GameScreens::buildHome() {
    homeRoot = load("layouts/home.json", app.canvas());
    MainPageLinks links;
    links.level = this;
    links.playSound = [](const std::string& name) { MusicController::PlayMusicByName(name); };
    // The buy-lives pop-up is drawn above the home screen; it is built after
    // the level screens so it lies above them too, and is handed to the home
    // screen there (see buildLevelScreens).
    home = std::make_unique<MainPage>(*homeRoot, app.tweens, app.routines, *app.clock, links);
    homeRoot->setActive(false);
}

void GameScreens::buildLevelScreens() {
    engine::Node& canvas = app.canvas();
    playRoot = load(PlayPage::LayoutPath, canvas);
    PlayPageContext playContext;
    playContext.tweens = &app.tweens;
    playContext.routines = &app.routines;
    playContext.random = &app.random;
    playContext.worldToViewport = [this](const glm::vec3& world) {
        return this->app.camera.worldToViewportPoint(world);
    };
    playContext.board = board;
    playLinks = std::make_unique<LevelPageLinks>(routes);
    playContext.screens = playLinks.get();
    play = PlayPage::attach(*playRoot, playContext);
    playScreen = std::make_unique<PlayPageScreen>(*play);

    levelContext = std::make_unique<LevelScreenContext>(app.tweens, app.routines, *app.clock,
                                                        app.random, *playScreen);
    levelContext->board = board;
    levelContext->routes = routes;

    engine::Node* pauseWindow = load("layouts/pause.json", canvas);
    engine::Node* quitWindow = load("layouts/quit_confirm.json", canvas);
    engine::Node* reviveNode = canvas.createChild("revive page");
    engine::Node* piggyNode = load("layouts/piggy_bank.json", canvas);
    engine::Node* victoryWindow = load("layouts/victory.json", canvas);
    engine::Node* failWindow = load("layouts/fail.json", canvas);
    engine::Node* livesWindow = load("layouts/more_lives.json", canvas);
    QuitConfirm* confirm = QuitConfirm::install(*quitWindow, *levelContext);
    PausePage::install(*pauseWindow, *levelContext, *confirm);
    RevivePage::install(*reviveNode, *levelContext);
    VictoryPage::install(*victoryWindow, *piggyNode, *levelContext);
    FailPage::install(*failWindow, *levelContext);
    moreLives = std::make_unique<MoreLives>(*livesWindow, app.tweens, app.routines, *app.clock);
    if (home) home->livesNotEnough = moreLives.get();
    // Pop-ups start closed; each opens through its show animation.
    for (engine::Node* window :
         {pauseWindow, quitWindow, piggyNode, victoryWindow, failWindow, livesWindow})
        window->setActive(false);

    // The pause button of the play screen.
    if (auto* pause = playRoot->find("top bar/pause btn")) {
        if (auto* button = pause->getComponent<engine::Button>())
            button->setOnClick([] {
                if (PausePage::Instance) PausePage::Instance->OnPauseClick();
            });
    }
    // The booster buttons stand at the platform's height on screen; the level
    // build places them there.
    if (engine::Node* boosters = playRoot->find("boosters")) gm.propBtns = boosters;
    playRoot->setActive(false);

    flyEffects = std::make_unique<FlyCoinEffectManager>(canvas);
    // Butterflies fly in the world from the merged cube: a sprite of its picture
    // with a trail of sparkles.
    butterflies = std::make_unique<ButterFlyManager>(
        app.world(), app.tweens, app.random, [](engine::Node& parent) -> engine::Node* {
            engine::Node* body = parent.createChild("butterfly");
            body->addComponent<engine::SpriteRenderer>("textures/sheet5.png", glm::vec2(1.3f));
            engine::Node* trail = body->createChild("trail");
            const engine::ParticleBurst sparkles{
                .count = 0,
                .ratePerSecond = 40,
                .speed = {0.2f, 0.8f},
                .life = {0.4f, 0.8f},
                .size = {0.3f, 0.05f},
                .gravity = -1.0f,
                .colours = {
                    {1.0f, 0.85f, 0.4f, 1.0f}, {0.7f, 0.9f, 1.0f, 1.0f}, {1.0f, 0.6f, 0.9f, 1.0f}}};
            trail->addComponent<engine::ParticleSystem>(sparkles);
            return body;
        });
    coinAward = std::make_unique<CoinAward>(
        app.tweens, app.random, UIUtils::layoutTemplate("layouts/fly_coin.json"),
        [](const std::string& name) { MusicController::PlayMusicByName(name); });
}

void GameScreens::wireBoardHooks() {
    LevelHooks& hooks = gm.context().hooks;
    PlayPage* page = play;
    hooks.playShow = [this, page](int seconds) {
        playRoot->setActive(true);
        page->Show(seconds);
    };
    hooks.startTutor1 = [page](float x, float y) { page->Tutor1({x, y}); };
    hooks.tutor2Finished = [page] { page->Tutor2Finished(); };
    hooks.startTutor2 = [page] { page->Tutor2(); };
    hooks.pauseTimeCD = [page] { page->PauseTimeCD(); };
    hooks.calcuCombo = [page] { page->CalcuCombo(); };
    hooks.flyStar = [page](glm::vec3 position, int order) { page->flyStar(position, order); };
    hooks.setUndoState = [page](bool on) { page->SetUndoState(on); };
    hooks.setHintState = [page](bool on) { page->SetHintState(on); };
    hooks.onSuccess = [page] { page->OnSuccess(); };
    hooks.settleResult = [page]() -> engine::Sequence* { return &page->SettleResult(); };
    hooks.starCount = [page] { return page->currStars; };
    hooks.showVictory = [](int stars) {
        if (VictoryPage::Instance) VictoryPage::Instance->Show(stars);
    };
    hooks.showRevive = [](const std::string& reason) {
        if (RevivePage::Instance) RevivePage::Instance->Show(reason);
    };
    hooks.butterFlyFly = [this](glm::vec3 position, int cell) {
        if (butterflies) butterflies->Fly(position, cell, 5);
    };
    hooks.addCoins = [this](int count, engine::Node* target, const std::string& origin,
                            std::function<void()> done) {
        // Coins fly to the coin counter on the home screen unless told otherwise.
        if (!target) target = homeRoot->find("top bar/coins/coin fly target");
        if (!target) target = homeRoot;
        coinAward->AddCoins(count, *target, origin, std::move(done));
    };
    hooks.isInterReady = [](const std::string& position, const std::string& gameType) {
        return AdManager::Instance && AdManager::Instance->IsInterReady(position, gameType);
    };
}

void GameScreens::startWithLoading(std::vector<std::function<void()>> steps) {
    loadingRoot->setActive(true);
    loading =
        std::make_unique<Loading>(*loadingRoot, app.routines, app.random, std::move(steps), [this] {
            loadingRoot->setActive(false);
            homeRoot->setActive(true);
            home->Start();
        });
    loading->Start();
}

void GameScreens::startLevel(int level) {
    // A level asked for while the loading bar still runs skips the rest of it.
    if (loadingRoot->activeSelf()) {
        loadingRoot->setActive(false);
        loading.reset();
    }
    ApplicationModel::setCurrLevel(level);
    homeRoot->setActive(false);
    GoToLevel(level);
}

void GameScreens::GoToLevel(int level) {
    homeRoot->setActive(false);
    gm.GoToLevel(level);
}

void GameScreens::releaseScene() {
    gm.releaseScene();
}

void GameScreens::HidePlayPage() {
    play->Hide();
    playRoot->setActive(false);
}

void GameScreens::showHome(int stars) {
    HidePlayPage();
    gm.releaseScene();
    homeRoot->setActive(true);
    home->Show(stars);
}

void GameScreens::back() {
    // In a level the back key pauses, as the pause button does.
    if (playRoot->activeInHierarchy() && PausePage::Instance) PausePage::Instance->OnPauseClick();
}

}  // namespace game
