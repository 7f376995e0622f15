#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/level/LevelScreensFixture.h"
#include "screens/level/LifeRules.h"
#include "screens/level/PausePage.h"
#include "screens/level/QuitConfirm.h"
#include "screens/popup/PopWindow.h"

using namespace game;
using game::testing::LevelScreensFixture;

namespace {

// The pause window and the quit confirmation as the scene assembly builds them.
struct PauseFixture : LevelScreensFixture {
    engine::Node* pauseWindow = nullptr;
    engine::Node* quitWindow = nullptr;
    PausePage* page = nullptr;
    QuitConfirm* confirm = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        engine::LogCapture capture;
        pauseWindow = engine::LayoutLoader::load("layouts/pause.json", *canvas);
        quitWindow = engine::LayoutLoader::load("layouts/quit_confirm.json", *canvas);
        ASSERT_NE(pauseWindow, nullptr);
        ASSERT_NE(quitWindow, nullptr);
        pauseWindow->setActive(false);
        quitWindow->setActive(false);
        confirm = QuitConfirm::install(*quitWindow, services);
        page = PausePage::install(*pauseWindow, services, *confirm);
        EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
        ApplicationModel::setCurrLevel(7);
    }

    void click(engine::Node* window, const std::string& path) {
        engine::Node* node = window->find(path);
        ASSERT_NE(node, nullptr) << path;
        node->getComponent<engine::Button>()->click();
    }
    void clickPause(const std::string& path) { click(pauseWindow, "content/" + path); }
    void clickQuit(const std::string& path) { click(quitWindow, "content/" + path); }
    engine::Node* quitChild(const std::string& path) { return quitWindow->find("content/" + path); }

    // Pause, then ask to go home.
    void openQuitFromPause() {
        page->OnPauseClick();
        run(0.3);
        clickPause("home");
        run(0.5);
    }
};

}  // namespace

TEST_F(PauseFixture, PauseIsRefusedOnLevelOneWhileSettingUpAndAfterTheWin) {
    ApplicationModel::setCurrLevel(1);
    page->OnPauseClick();
    ApplicationModel::setCurrLevel(7);
    play.isIniting = true;
    page->OnPauseClick();
    play.isIniting = false;
    boardWon = true;
    page->OnPauseClick();
    EXPECT_FALSE(pauseWindow->activeSelf());
    EXPECT_TRUE(play.calls.empty());

    boardWon = false;
    page->OnPauseClick();
    EXPECT_TRUE(pauseWindow->activeSelf());
    EXPECT_EQ(play.calls, (std::vector<std::string>{"PauseTimeCD", "pauseComboCd"}));
}

TEST_F(PauseFixture, EveryWayBackToPlayRestartsClockAndCombo) {
    for (const char* way : {"content/close", "content/continue", "bg"}) {
        page->OnPauseClick();
        run(0.3);
        play.calls.clear();
        click(pauseWindow, way);
        run(0.5);
        EXPECT_FALSE(pauseWindow->activeSelf()) << way;
        EXPECT_EQ(play.calls, (std::vector<std::string>{"OnContinueTimeCD", "continueComboCd"}))
            << way;
    }
}

TEST_F(PauseFixture, QuitWithoutStarsTakesOnePress) {
    play.starCount = 0;
    openQuitFromPause();
    EXPECT_FALSE(pauseWindow->activeSelf());
    EXPECT_TRUE(quitWindow->activeSelf());
    EXPECT_EQ(confirm->curStep, 1);
    EXPECT_EQ(text(quitWindow, "content/lose desp"), QuitConfirm::LifeText);
    EXPECT_EQ(text(quitWindow, "content/steps/first step/heart/lives count"), "5");

    clickQuit("quit btn");
    EXPECT_TRUE(played("fail"));
    EXPECT_TRUE(logged("LogFinish home 7"));
    EXPECT_TRUE(logged("showHome 0"));
    EXPECT_TRUE(logged("releaseScene"));
    run(0.5);
    EXPECT_FALSE(quitWindow->activeSelf());
}

TEST_F(PauseFixture, QuitWithStarsShowsTheStarsStepFirst) {
    play.starCount = 12;
    openQuitFromPause();
    const float width = confirm->screenWidth;
    EXPECT_FLOAT_EQ(width, 1080.0f);
    EXPECT_FLOAT_EQ(quitChild("steps/second step")->localPosition().x, width);

    clickQuit("quit btn");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(sounds.empty());
    run(0.4);
    EXPECT_NEAR(quitChild("steps/first step")->localPosition().x, -width, 1e-3);
    EXPECT_NEAR(quitChild("steps/second step")->localPosition().x, 0, 1e-3);
    EXPECT_EQ(text(quitWindow, "content/steps/second step/stars/star num"), "12");
    EXPECT_EQ(text(quitWindow, "content/lose desp"),
              "You will lose your<color=red><size=62> 12 Stars!</color>");
    EXPECT_FLOAT_EQ(quitChild("lose desp")->getComponent<engine::Text>()->alpha(), 1.0f);

    clickQuit("quit btn");
    EXPECT_TRUE(logged("showHome 0"));
    // A second press while the window closes does not quit twice.
    clickQuit("quit btn");
    EXPECT_EQ(std::count(log.begin(), log.end(), "showHome 0"), 1);

    // The next opening starts again at the first step.
    openQuitFromPause();
    EXPECT_EQ(confirm->curStep, 1);
    EXPECT_FLOAT_EQ(quitChild("steps/first step")->localPosition().x, 0);
    EXPECT_EQ(text(quitWindow, "content/lose desp"), QuitConfirm::LifeText);
}

TEST_F(PauseFixture, UnlimitedLivesAskPlainlyAndCostNothing) {
    setUnlimitedLives();
    setLives(3);
    openQuitFromPause();
    EXPECT_EQ(text(quitWindow, "content/lose desp"), QuitConfirm::UnlimitedText);
    EXPECT_FALSE(quitChild("steps/first step/heart")->activeSelf());
    EXPECT_TRUE(quitChild("steps/first step/heartunlimit")->activeSelf());
    clickQuit("quit btn");
    EXPECT_EQ(ApplicationModel::CurrLifes(), 3);

    page->replayGame(7);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 3);
    EXPECT_TRUE(logged("GoToLevel 7"));
}

TEST_F(PauseFixture, ClosingTheConfirmationGoesBackToPlay) {
    openQuitFromPause();
    play.calls.clear();
    clickQuit("close");
    EXPECT_EQ(play.calls, (std::vector<std::string>{"OnContinueTimeCD", "continueComboCd"}));
    run(0.5);
    EXPECT_FALSE(quitWindow->activeSelf());
    EXPECT_EQ(ads.calls.back(), "IsInterReady mute");
    EXPECT_TRUE(log.empty());

    openQuitFromPause();
    play.calls.clear();
    click(quitWindow, "bg");
    EXPECT_EQ(play.calls, (std::vector<std::string>{"OnContinueTimeCD", "continueComboCd"}));
}

// Going home and replaying: lives before, lives after, whether the stamp is written.
TEST_F(PauseFixture, HomeAndReplayLifeCosts) {
    struct Case {
        bool home;
        int lives;
        int livesAfter;
        bool stamp;
        const char* next;
    };
    const Case cases[] = {
        {true, 5, 4, true, "showHome 0"},    {true, 3, 2, false, "showHome 0"},
        {true, 0, 0, false, "showHome 0"},   {false, 5, 4, true, "GoToLevel 7"},
        {false, 2, 1, false, "GoToLevel 7"}, {false, 0, 0, false, "openLivesOffer"},
    };
    for (const Case& c : cases) {
        log.clear();
        play.calls.clear();
        prefs.deleteKey(GameConstant::LastLifeTimeStamp);
        setLives(c.lives);
        if (c.home)
            page->returnHomePage();
        else
            page->replayGame(7);
        const std::string label =
            std::string(c.home ? "home " : "replay ") + std::to_string(c.lives);
        EXPECT_EQ(ApplicationModel::CurrLifes(), c.livesAfter) << label;
        EXPECT_EQ(lifeStampWritten(), c.stamp) << label;
        EXPECT_TRUE(logged(c.next)) << label;
        EXPECT_FALSE(play.clockRunning) << label;
        EXPECT_TRUE(logged(c.home ? "LogFinish home 7" : "LogFinish retry 7")) << label;
    }
    // Replaying without a life neither restarts the level nor the clock.
    EXPECT_FALSE(logged("GoToLevel 7"));
    EXPECT_FALSE(play.has("OnContinueTimeCD"));
}

TEST_F(PauseFixture, GoingHomeStopsTheLevelTimers) {
    for (const char* id : {"waitmagnet", "interadSeq", "waitProtect"})
        tweens.delayedCall(5, [] {}).setId(id);
    page->returnHomePage();
    for (const char* id : {"waitmagnet", "interadSeq", "waitProtect"})
        EXPECT_FALSE(tweens.isTweening(id)) << id;
    EXPECT_TRUE(play.has("Hide"));
}

TEST_F(PauseFixture, SwitchesFlipTheStoredValueAndShowIt) {
    ApplicationModel::setSound(true);
    ApplicationModel::setVibrate(false);
    page->OnPauseClick();
    engine::Node* sound = pauseWindow->find("content/sound");
    engine::Node* vibration = pauseWindow->find("content/vibration");
    EXPECT_TRUE(sound->findChild("on")->activeSelf());
    EXPECT_FALSE(sound->findChild("off")->activeSelf());
    EXPECT_FALSE(vibration->findChild("on")->activeSelf());
    EXPECT_TRUE(vibration->findChild("off")->activeSelf());

    clickPause("sound");
    clickPause("vibration");
    EXPECT_FALSE(ApplicationModel::sound());
    EXPECT_TRUE(ApplicationModel::vibrate());
    EXPECT_TRUE(sound->findChild("off")->activeSelf());
    EXPECT_TRUE(vibration->findChild("on")->activeSelf());
}

TEST_F(PauseFixture, CloseOpenedPopWindowDeactivatesEveryInLevelPopUp) {
    engine::Node* booster = canvas->createChild("more booster");
    play.boosters = {booster, nullptr};
    openQuitFromPause();
    page->CloseOpenedPopWindow();
    EXPECT_FALSE(booster->activeSelf());
    EXPECT_FALSE(pauseWindow->activeSelf());
    EXPECT_FALSE(quitWindow->activeSelf());
}

TEST_F(PauseFixture, QuittingTheAppDuringALevelCostsALife) {
    struct Case {
        bool cubes;
        bool unlimited;
        int livesAfter;
    };
    for (const Case& c : {Case{true, false, 4}, Case{false, false, 5}, Case{true, true, 5}}) {
        prefs.deleteAll();
        setLives(5);
        if (c.unlimited) setUnlimitedLives();
        boardHasCubes = c.cubes;
        LifeRules::OnApplicationQuit(clock);
        EXPECT_EQ(ApplicationModel::CurrLifes(), c.livesAfter) << c.cubes << c.unlimited;
    }
}
