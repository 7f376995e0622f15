#include <gtest/gtest.h>

#include <algorithm>

#include "data/MusicController.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "screens/ScreenDoubles.h"
#include "screens/SoundDoubles.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/HomePhotoScale.h"
#include "screens/home/MainPage.h"
#include "screens/home/MoreLives.h"

using namespace game;

namespace {

// The other screens as the home screen sees them, recording every request in
// one list so that the order of the checks shows.
struct Calls {
    std::vector<std::string> log;
    bool has(const std::string& call) const {
        return std::find(log.begin(), log.end(), call) != log.end();
    }
    int count(const std::string& call) const {
        return int(std::count(log.begin(), log.end(), call));
    }
};

struct Chests : ChestsScreen {
    engine::InstanceClaim<ChestsScreen> handle{ChestsScreen::Instance, this};
    Calls& calls;
    engine::TweenManager& tweens;
    Chests(Calls& c, engine::TweenManager& t) : calls(c), tweens(t) {}
    void checkBoxes() override { calls.log.push_back("checkBoxes"); }
    engine::Sequence& AddStarToChest(int stars) override {
        calls.log.push_back("AddStarToChest " + std::to_string(stars));
        return tweens.sequence().appendInterval(float(stars) * 0.07f + 1.5f);
    }
};

// The offer stamp lives here, not in the store, so the tests set it directly.
struct Offer : SpecialOfferScreen {
    engine::InstanceClaim<SpecialOfferScreen> handle{SpecialOfferScreen::Instance, this};
    Calls& calls;
    const engine::Clock& clock;
    std::optional<engine::DateTime> stamp;
    bool notified = false;
    bool showing = false;
    Offer(Calls& c, const engine::Clock& k) : calls(c), clock(k) {}
    engine::DateTime GetSpOfferTimeStamp() override {
        calls.log.push_back("GetSpOfferTimeStamp");
        if (!stamp) stamp = clock.localNow();
        return *stamp;
    }
    void OnSpecialOfferOrderAdd(engine::DateTime date) override {
        calls.log.push_back("OnSpecialOfferOrderAdd");
        stamp = date;
    }
    bool isTodayNotified() override { return notified; }
    void todayNotified() override { notified = true; }
    void Show(const std::string& from) override {
        calls.log.push_back("offer Show " + from);
        showing = true;
    }
    bool isShowing() const override { return showing; }
};

struct Piggy : PiggyBankScreen {
    engine::InstanceClaim<PiggyBankScreen> handle{PiggyBankScreen::Instance, this};
    Calls& calls;
    bool notified = false;
    explicit Piggy(Calls& c) : calls(c) {}
    void SetState() override { calls.log.push_back("SetState"); }
    bool todayIsNotified() override { return notified; }
    void TodayNotified() override { notified = true; }
    void Show() override { calls.log.push_back("piggy Show"); }
};

struct MainPageFixture : game::testing::HomeFixture {
    Calls calls;
    Chests chests{calls, tweens};
    Offer offer{calls, clock};
    Piggy piggy{calls};
    // The board and the play screen, which the home screen starts and leaves.
    game::testing::CallLog levelCalls;
    game::testing::RecordingBoard board{levelCalls};
    game::testing::FakePlayScreen play{tweens, &levelCalls};
    game::testing::RecordingSoundPlayer sounds;
    engine::Node* homeNode = engine::LayoutLoader::load("layouts/home.json", canvas);
    engine::Node* popUpNode = engine::LayoutLoader::load("layouts/more_lives.json", canvas);
    MoreLives popUp{*popUpNode, tweens, routines, clock};
    std::unique_ptr<MainPage> page;

    MainPage& open() {
        page = std::make_unique<MainPage>(*homeNode, tweens, routines, clock, coinCounters);
        MusicController::bind(&sounds);
        page->Start();
        return *page;
    }
    void click(engine::Node* root, const char* path) {
        engine::Node* node = root->find(path);
        ASSERT_TRUE(node) << path;
        node->getComponent<engine::Button>()->click();
    }
    std::string offerTime() const {
        return homeNode->find("left/limitBox/time")->getComponent<engine::Text>()->text;
    }
};

TEST_F(MainPageFixture, RefreshRunsTheChecksInOrder) {
    ApplicationModel::setCurrPiggyNum(300);
    MainPage& home = open();
    EXPECT_EQ(MainPage::Instance, &home);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"checkBoxes", "GetSpOfferTimeStamp", "SetState",
                                                   "piggy Show"}));
    EXPECT_TRUE(home.canOperator);
    EXPECT_EQ(homeNode->find("start btn/label")->getComponent<engine::Text>()->text, "Level 1");
}

TEST_F(MainPageFixture, ShowZeroRefreshesAtOnceAndStarsHoldTheStartButton) {
    MainPage& home = open();
    home.root().setActive(false);
    calls.log.clear();
    home.Show(0);
    EXPECT_TRUE(home.root().activeSelf());
    EXPECT_TRUE(calls.has("checkBoxes"));
    EXPECT_TRUE(home.canOperator);

    calls.log.clear();
    home.Show(3);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"AddStarToChest 3"}));
    EXPECT_FALSE(home.canOperator);
    // 3 x 0.07 + 1.5 = 1.71 s of ignored taps.
    framesFor(1.69f);
    click(homeNode, "start btn");
    EXPECT_FALSE(levelCalls.has("GoToLevel 1"));
    EXPECT_FALSE(calls.has("checkBoxes"));
    framesFor(0.04f);
    EXPECT_TRUE(calls.has("checkBoxes"));
    EXPECT_TRUE(home.canOperator);
    click(homeNode, "start btn");
    EXPECT_TRUE(levelCalls.has("GoToLevel 1"));
    EXPECT_FALSE(home.root().activeSelf());
}

TEST_F(MainPageFixture, FirstLaunchShowsAFullOfferCountdownWithoutThePopUpBeforeLevelSix) {
    open();
    ASSERT_TRUE(offer.stamp);
    EXPECT_TRUE(homeNode->find("left/limitBox")->activeSelf());
    EXPECT_EQ(offerTime(), "48:00:00");
    seconds(1);
    EXPECT_EQ(offerTime(), "47:59:59");
    EXPECT_FALSE(calls.has("offer Show limit"));

    // From level 6 on it opens by itself once a day, and the piggy bank waits.
    ApplicationModel::setCurrLevel(6);
    ApplicationModel::setCurrPiggyNum(400);
    page->RefreshPage();
    page->RefreshPage();
    EXPECT_EQ(calls.count("offer Show limit"), 1);
    EXPECT_FALSE(calls.has("piggy Show"));
}

TEST_F(MainPageFixture, AnOfferThatEndedWhileClosedAdvancesOnceAndAPurchaseHidesTheEntry) {
    offer.stamp = clock.localNow().addSeconds(-49 * 3600);
    open();
    EXPECT_EQ(calls.count("OnSpecialOfferOrderAdd"), 1);
    EXPECT_EQ(offerTime(), "48:00:00");

    // After a purchase the next offer starts at midnight.
    offer.stamp = clock.localNow().date().addSeconds(24 * 3600);
    page->RefreshPage();
    EXPECT_FALSE(homeNode->find("left/limitBox")->activeSelf());
    clock.setLocal(*offer.stamp);
    page->RefreshPage();
    EXPECT_TRUE(homeNode->find("left/limitBox")->activeSelf());
    EXPECT_EQ(offerTime(), "48:00:00");
}

TEST_F(MainPageFixture, TheCountdownReachingZeroAdvancesTheRotation) {
    offer.stamp = clock.localNow().addSeconds(-(172800 - 3));
    open();
    EXPECT_EQ(offerTime(), "00:00:03");
    seconds(3);
    EXPECT_EQ(calls.count("OnSpecialOfferOrderAdd"), 1);
    EXPECT_EQ(offerTime(), "48:00:00");
    // Hiding the home screen stops the countdown.
    page->root().setActive(false);
    EXPECT_EQ(routines.runningCount(), 0u);
}

// The clock jumps while the countdown runs: a year forward ends the window at
// the next second (it once kept showing "47:59:56" with the window long
// over); moved back, the countdown never shows more than the window's length.
TEST_F(MainPageFixture, TheCountdownFollowsAClockJumpWithinItsLength) {
    open();
    seconds(3);
    EXPECT_EQ(offerTime(), "47:59:57");
    clock.setLocal(clock.localNow().addSeconds(365 * 24 * 3600));
    seconds(1);
    EXPECT_EQ(calls.count("OnSpecialOfferOrderAdd"), 1);
    EXPECT_EQ(offerTime(), "48:00:00");

    clock.setLocal(clock.localNow().addSeconds(-3 * 24 * 3600));
    seconds(2);
    EXPECT_LE(offerTime(), std::string("48:00:00"));
    EXPECT_GE(offerTime(), std::string("00:00:00"));
}

TEST_F(MainPageFixture, PiggyBankAndRemoveAds) {
    ads.adRemoved = true;
    ApplicationModel::setCurrPiggyNum(600);
    piggy.notified = true;
    open();
    EXPECT_FALSE(homeNode->find("left/noAds")->activeSelf());
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "pig hh"), 1);
    EXPECT_FALSE(calls.has("piggy Show"));
}

TEST_F(MainPageFixture, WithoutLivesTheStartButtonOffersLivesAndClosingReturnsHome) {
    ApplicationModel::setCurrLifes(0);
    stampAgo(GameConstant::LastLifeTimeStamp, 0);
    MainPage& home = open();
    click(homeNode, "start btn");
    EXPECT_FALSE(levelCalls.has("GoToLevel 1"));
    EXPECT_TRUE(popUp.isShowing());
    calls.log.clear();
    click(popUpNode, "content/CloseBtn");
    EXPECT_TRUE(calls.log.empty());
    EXPECT_TRUE(levelCalls.entries.empty());
    framesFor(0.5f);
    EXPECT_FALSE(popUp.isShowing());
    EXPECT_EQ(levelCalls.entries, (std::vector<std::string>{"HidePlayPage", "releaseScene"}));
    EXPECT_TRUE(calls.has("checkBoxes"));
    EXPECT_TRUE(home.root().activeSelf());
}

TEST_F(MainPageFixture, TheLifeWidgetOpensThePopUpOnlyBelowFive) {
    game::testing::RecordingAlerts alerts;
    open();
    click(homeNode, "top bar/lives");
    EXPECT_FALSE(popUp.isShowing());
    // Five lives have nothing to buy: a short tip answers the tap.
    EXPECT_EQ(alerts.shown,
              std::vector<std::string>{"Lives full You have all five lives. Go and play!"});
    ApplicationModel::setCurrLifes(4);
    click(homeNode, "top bar/lives");
    EXPECT_TRUE(popUp.isShowing());
}

TEST(HomePhotoScale, ScalesOnlyNarrowScreens) {
    EXPECT_FLOAT_EQ(HomePhotoScale::scaleFor(0.5625f), 1.0f);
    EXPECT_FLOAT_EQ(HomePhotoScale::scaleFor(0.46f), 1.1f);
    EXPECT_NEAR(HomePhotoScale::scaleFor(0.6f), 0.6f / 0.5625f, 1e-5f);
    EXPECT_FLOAT_EQ(HomePhotoScale::scaleFor(0.75f), 1.0f);
    engine::Node picture("background");
    picture.addComponent<HomePhotoScale>(glm::vec2(920, 2000));
    EXPECT_FLOAT_EQ(picture.localScale().x, 1.1f);
}

}  // namespace
