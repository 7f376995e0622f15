#include "app/GameScreens.h"

#include "app/GameApp.h"
#include "board/GameManager.h"
#include "data/ApplicationModel.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "platform/DeviceInfo.h"
#include "platform/SdlUrlOpener.h"
#include "screens/common/FlyCoinEffectManager.h"
#include "screens/common/UIUtils.h"
#include "screens/home/AlertPage.h"
#include "screens/home/ButterFlyManager.h"
#include "screens/home/ChestOpenedAnimation.h"
#include "screens/home/Chests.h"
#include "screens/home/CoinAward.h"
#include "screens/home/CoinController.h"
#include "screens/home/ConsentPrompt.h"
#include "screens/home/GiftPop.h"
#include "screens/home/Loading.h"
#include "screens/home/MainPage.h"
#include "screens/home/MoreLives.h"
#include "screens/home/ProductGrants.h"
#include "screens/home/RateUtils.h"
#include "screens/home/ReviewPrompt.h"
#include "screens/level/FailPage.h"
#include "screens/level/LifeRules.h"
#include "screens/level/PausePage.h"
#include "screens/level/PlayPage.h"
#include "screens/level/QuitConfirm.h"
#include "screens/level/RevivePage.h"
#include "screens/level/VictoryPage.h"
#include "services/ABTestUtils.h"
#include "services/FeedbackUtils.h"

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

GameScreens::GameScreens(GameApp& app, GameManager& gm, TrackingConsent& consent)
    : app(app),
      gm(gm),
      consent(consent),
      services{app.tweens, app.routines, app.random, *app.clock} {
    MusicController::bind(app.sound.get());

    // Drawing order: home below, the play screen, its pop-ups, the home
    // economy's pop-ups, loading on top.
    buildHome();
    buildLevelScreens();
    buildHomeEconomy();
    buildStoreScreens();
    // The notice shown for the half second before an interstitial.
    engine::Node* adBreak = load("layouts/ad_break.json", app.canvas());
    adBreak->setActive(false);
    gm.adBreakGo = adBreak;
    loadingRoot = load("layouts/loading.json", app.canvas());
    loadingRoot->setActive(false);

    // Closing the app during a level costs a life, as leaving it would.
    app.addQuitHook([this] { LifeRules::OnApplicationQuit(*this->app.clock); });
    app.addUpdate([this](float dt) {
        if (flyEffects) flyEffects->update(dt);
    });
}

GameScreens::~GameScreens() {
    MusicController::bind(nullptr);
    if (abTest) app.world().destroyChild(abTest->node());
}

// ---- The home economy: chests, offers, piggy bank, settings, rating ----
// Built after the level screens, so that the rating prompt lies above the
// victory window and the home pop-ups above everything of a level.
void GameScreens::buildHomeEconomy() {
    engine::Node& canvas = app.canvas();
    // The window opens links with the system; a run that claimed the opener
    // first (the simulator) keeps its own, and the window's claims nothing.
    urlOpener = std::make_unique<platform::SdlUrlOpener>();
    device = platform::DeviceInfo::current();
    // The variant has its own generator, so that drawing it moves no other draw.
    variantRandom.seed(app.seed ^ 0xAB7E57ull);
    abTest = app.world()
                 .createChild("ABTestUtils")
                 ->addComponent<ABTestUtils>(*app.prefs, variantRandom);
    feedback =
        std::make_unique<FeedbackUtils>(device, engine::Settings::getString("support.email"));

    engine::Node* tipWindow = load("layouts/chest_tip.json", canvas);
    engine::Node* rewardScreen = load("layouts/chest_opened.json", canvas);
    engine::Node* offerWindow = load("layouts/special_offer.json", canvas);
    // The offer takes money, so it shows the player's coins.
    if (engine::Node* balance = offerWindow->find("content/balance"))
        balance->addComponent<CoinController>(app.coinCounters);

    chestReward = std::make_unique<ChestOpenedAnimation>(*rewardScreen, services);
    chests = std::make_unique<Chests>(*homeRoot, *tipWindow, services);
    specialOffer = std::make_unique<GiftPop>(*offerWindow, services);
    buildHomePopups(HomePopupLayer::AboveLevels);
    engine::Node* ratingWindow = load("layouts/rating.json", canvas);
    reviewPrompt = std::make_unique<ReviewPrompt>(
        *ratingWindow, services,
        static_cast<std::int64_t>(engine::Settings::getNumber("rating.againAfterSeconds", 259200)));
    rating = std::make_unique<RateUtils>(
        *reviewPrompt,
        RateUtils::StoreLinks::fromSettings(device.packageId).forPlatform(device.platformName));
    // The first start's question lies above every other pop-up.
    consentPrompt = std::make_unique<ConsentPrompt>(*load(ConsentPrompt::LayoutPath, canvas),
                                                    services, consent);
}
// ---- end of the home economy ----

void GameScreens::buildHomePopups(HomePopupLayer layer) {
    for (const HomePopupRow& row : homePopups()) {
        if (row.layer != layer) continue;
        engine::Node* window = load(row.layoutPath, app.canvas());
        engine::Node* button = homeRoot->find(row.buttonPath);
        if (!button)
            engine::Log::error("the home layout has no \"" + std::string(row.buttonPath) + "\"");
        HomePopup popUp = row.build(
            {*window, button ? *button : *homeRoot, services, device, consent, app.coinCounters});
        home->opensPopUp(row.buttonPath, popUp.open);
        homePopUps.push_back(std::move(popUp));
    }
}

void GameScreens::buildHome() {
    homeRoot = load("layouts/home.json", app.canvas());
    // The buy-lives pop-up is drawn above the home screen; it is built after
    // the level screens so that it lies above them too.
    home = std::make_unique<MainPage>(*homeRoot, app.tweens, app.routines, *app.clock,
                                      app.coinCounters);
    homeRoot->setActive(false);
}

void GameScreens::buildLevelScreens() {
    engine::Node& canvas = app.canvas();
    playRoot = load(PlayPage::LayoutPath, canvas);
    play = PlayPage::attach(*playRoot, services);

    engine::Node* pauseWindow = load("layouts/pause.json", canvas);
    engine::Node* quitWindow = load("layouts/quit_confirm.json", canvas);
    engine::Node* reviveNode = canvas.createChild("revive page");
    engine::Node* piggyNode = load("layouts/piggy_bank.json", canvas);
    engine::Node* victoryWindow = load("layouts/victory.json", canvas);
    engine::Node* failWindow = load("layouts/fail.json", canvas);
    engine::Node* livesWindow = load("layouts/more_lives.json", canvas);
    QuitConfirm* confirm = QuitConfirm::install(*quitWindow, services);
    PausePage::install(*pauseWindow, services, *confirm);
    RevivePage::install(*reviveNode, services);
    VictoryPage::install(*victoryWindow, *piggyNode, services);
    FailPage::install(*failWindow, services);
    moreLives = std::make_unique<MoreLives>(*livesWindow, app.tweens, app.routines, *app.clock);
    // Pop-ups start closed; each opens through its show animation.
    for (engine::Node* window :
         {pauseWindow, quitWindow, piggyNode, victoryWindow, failWindow, livesWindow})
        window->setActive(false);

    // The pause button of the play screen.
    if (auto* pause = playRoot->find("top bar/pause btn")) {
        if (auto* button = pause->getComponent<engine::Button>())
            button->setOnClick([] { PausePage::Instance->OnPauseClick(); });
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
    // Coins fly to the coin counter on the home screen unless told otherwise.
    engine::Node* coinCounter = homeRoot->find("top bar/coins/coin fly target");
    coinAward = std::make_unique<CoinAward>(app.coinCounters, app.tweens, app.random,
                                            UIUtils::layoutTemplate("layouts/fly_coin.json"),
                                            coinCounter ? coinCounter : homeRoot);
}

// --- the shop, the alerts and the purchases' waiting sign
void GameScreens::buildStoreScreens() {
    // Above every other screen, level pop-ups included: the shop opens from
    // them when coins run short; the waiting sign and the alerts lie above it.
    engine::Node& canvas = app.canvas();
    buildHomePopups(HomePopupLayer::WithTheShop);
    engine::Node* waitSign = load("layouts/purchase_wait.json", canvas);
    waitSign->setActive(false);
    gm.purchaseWait = waitSign;
    engine::Node* alertRoot = load(AlertPage::LayoutPath, canvas);
    alerts = std::make_unique<AlertPage>(*alertRoot, app.tweens);
    productGrants = std::make_unique<ProductGrants>(*app.clock);
}
// --- end of the shop's part

void GameScreens::startWithLoading(std::vector<std::function<void()>> steps) {
    loadingRoot->setActive(true);
    loading =
        std::make_unique<Loading>(*loadingRoot, app.routines, app.random, std::move(steps), [this] {
            loadingRoot->setActive(false);
            homeRoot->setActive(true);
            home->Start();
            consentPrompt->showIfDue();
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
    gm.GoToLevel(level);
}

}  // namespace game
