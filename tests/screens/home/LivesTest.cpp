#include <gtest/gtest.h>

#include "services/AlertPrompt.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "screens/ScreenDoubles.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/LifesController.h"
#include "screens/home/Lives.h"
#include "screens/home/MainPage.h"
#include "screens/home/MoreLives.h"

using namespace game;

namespace {

// Start of the interval now running. No stamp means that nothing is being waited for.
const char* const LastStamp = GameConstant::LastLifeTimeStamp;
const char* const UnlimitEnd = GameConstant::UnlimitLifesEndDate;

// One life widget of the home layout, on its own.
struct LivesFixture : game::testing::HomeFixture {
    engine::Node* widgetNode = nullptr;

    // The child nodes come first because the widget looks them up when it is added. It also
    // catches up at that moment, so tests read the count and the texts straight after this call
    // without stepping a frame.
    LifesController& makeWidget() {
        widgetNode = canvas.createChild("lives");
        widgetNode->createChild("heart")->createChild("count")->addComponent<engine::Text>();
        engine::Node* normal = widgetNode->createChild("normal");
        normal->createChild("caption")->addComponent<engine::Text>();
        normal->createChild("time")->addComponent<engine::Text>();
        engine::Node* unlimit = widgetNode->createChild("unlimit");
        unlimit->createChild("time")->addComponent<engine::Text>();
        return *widgetNode->addComponent<LifesController>(routines, clock);
    }
    std::string count() const {
        return widgetNode->find("heart/count")->getComponent<engine::Text>()->text;
    }
    std::string time() const {
        return widgetNode->find("normal/time")->getComponent<engine::Text>()->text;
    }
    std::string caption() const {
        return widgetNode->find("normal/caption")->getComponent<engine::Text>()->text;
    }
    std::string unlimitTime() const {
        return widgetNode->find("unlimit/time")->getComponent<engine::Text>()->text;
    }
    bool showsUnlimited() const { return widgetNode->find("unlimit")->activeSelf(); }
};

TEST_F(LivesFixture, CatchUpOnTheWallClockWhenTheWidgetStarts) {
    struct Case {
        // With a stamp 600 s old, 1080 - 600 = 480 s are left, and the text reads 07:59 because
        // the first second is taken off at once. That is also why a fresh interval reads 17:59 and
        // a stamp 1079 s old reads 00:00 with the life still to come. An age of 2200 s holds two
        // whole intervals and gives three lives, so 1 becomes 4.
        int lives;
        std::int64_t stampAge;  // seconds; -1: no stamp; below: in the future
        int livesAfter;
        const char* text;
        bool stampKept;
        std::int64_t stampAgeAfter;
    } cases[] = {
        {4, 600, 4, "07:59", true, 600},
        // One life for the whole interval and one more because the stamp did
        // not move; the interval restarts now.
        {2, 1200, 4, "17:59", true, 0},
        {3, 86400, 5, "Full", false, 0},
        {3, 1080, 5, "Full", false, 0},
        {4, 1079, 4, "00:00", true, 1079},
        {1, 2200, 4, "17:59", true, 0},
        {3, -1, 3, "17:59", true, 0},
        {5, 300, 5, "Full", false, 0},
        // The clock moved back an hour, or to year 1, behind the stamp: the
        // interval restarts now, never a negative or longer countdown, and the
        // stamp stays for a clock put right again.
        {3, -3600, 3, "17:59", true, -3600},
        {3, -63000000000, 3, "17:59", true, -63000000000},
    };
    for (const Case& c : cases) {
        // Clears the stamp of the case before, which the case without a stamp depends on.
        store.deleteAll();
        ApplicationModel::setCurrLifes(c.lives);
        if (c.stampAge != -1) stampAgo(LastStamp, c.stampAge);
        LifesController& widget = makeWidget();
        std::string where = std::to_string(c.lives) + " lives, stamp " + std::to_string(c.stampAge);
        EXPECT_EQ(ApplicationModel::CurrLifes(), c.livesAfter) << where;
        EXPECT_EQ(time(), c.text) << where;
        EXPECT_EQ(count(), std::to_string(c.livesAfter)) << where;
        ASSERT_EQ(stamp(LastStamp).has_value(), c.stampKept) << where;
        if (c.stampKept) {
            // No frame has run, so the age is exact: a restarted interval gives 0 and an untouched
            // stamp its old age.
            EXPECT_EQ(clock.localNow() - *stamp(LastStamp), c.stampAgeAfter) << where;
        }
        // Only a count that is still short keeps its routine running.
        EXPECT_EQ(widget.checkLifeCor != 0, c.livesAfter < 5) << where;
        // Takes the widget and its routine away before the next case changes the store under them.
        canvas.destroyChild(widgetNode);
    }
}

TEST_F(LivesFixture, ALifeSpentFromAFullStockComesBackAfter1080Seconds) {
    Lives::spendLife(clock);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 4);
    ASSERT_TRUE(stamp(LastStamp));
    EXPECT_EQ(*stamp(LastStamp), clock.localNow());

    makeWidget();
    EXPECT_EQ(count(), "4");
    EXPECT_EQ(caption(), "Next life in");
    EXPECT_EQ(time(), "17:59");
    // Time adds up across these calls: 1 s, then 1079 s with the text at 00:00 and still four
    // lives, then 1080 s, when the fifth arrives and the stamp goes.
    seconds(1);
    EXPECT_EQ(time(), "17:58");
    seconds(1078);
    EXPECT_EQ(time(), "00:00");
    EXPECT_EQ(ApplicationModel::CurrLifes(), 4);
    seconds(1);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
    EXPECT_EQ(count(), "5");
    EXPECT_EQ(caption(), "Lives");
    EXPECT_EQ(time(), "Full");
    EXPECT_FALSE(stamp(LastStamp));
}

TEST_F(LivesFixture, TheRoutineStopsWithTheWidgetAndRereadsTheClockWhenItComesBack) {
    ApplicationModel::setCurrLifes(3);
    stampAgo(LastStamp, 0);
    makeWidget();
    widgetNode->setActive(false);
    EXPECT_EQ(routines.runningCount(), 0u);
    // Half an hour passes with the widget hidden (or the game closed).
    clock.advanceSeconds(1800);
    widgetNode->setActive(true);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
    EXPECT_EQ(time(), "Full");
}

TEST_F(LivesFixture, LivesAddedElsewhereEndTheCountdown) {
    ApplicationModel::setCurrLifes(4);
    stampAgo(LastStamp, 0);
    makeWidget();
    // Only the count changes here, the stamp stays. The running routine has to notice the full
    // stock at its next step, drop the stamp and end.
    ApplicationModel::setCurrLifes(5);
    seconds(1);
    EXPECT_FALSE(stamp(LastStamp));
    EXPECT_EQ(routines.runningCount(), 0u);
}

TEST_F(LivesFixture, UnlimitedCountdownHandsBackToTheCount) {
    // 90 minutes are 5400 s, and one second is taken off at once, so the text starts at 1h29m
    // instead of 1h30m.
    DateTimeUtils::writeStamp(store, UnlimitEnd, clock.localNow().addSeconds(90 * 60));
    makeWidget();
    EXPECT_TRUE(showsUnlimited());
    EXPECT_FALSE(widgetNode->find("normal")->activeSelf());
    EXPECT_EQ(count(), "");
    EXPECT_EQ(unlimitTime(), "1h29m");
    // 5280 s later 120 s are left and 119 are shown, which is 0h1m. A minute after that 59 s are
    // shown, and below one minute the text changes to minutes and seconds.
    seconds(5340 - 60);
    EXPECT_EQ(unlimitTime(), "0h1m");
    seconds(60);
    EXPECT_EQ(unlimitTime(), "0m59s");
    seconds(59);
    EXPECT_EQ(unlimitTime(), "0m0s");
    seconds(1);
    EXPECT_FALSE(showsUnlimited());
    EXPECT_EQ(time(), "Full");
    EXPECT_EQ(count(), "5");
}

// An hour of unlimited lives bought at 10:00, then the clock moves: what is
// left never grows past the hour bought, and a clock put right again finds the
// period where it was.
TEST_F(LivesFixture, UnlimitedLivesNeverOutlastTheirLengthOnAMovedClock) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> moves;  // seconds, the time left read after each
        std::int64_t left;
    } cases[] = {
        {"half an hour on", {1800}, 1800},
        {"back a day", {-86400}, 3600},
        {"half an hour on, back a day, forward a day", {1800, -86400, 86400}, 1800},
        {"back a day, an hour there", {-86400, 3600}, 0},
        {"back to 2020", {-200'000'000}, 3600},
        // Seen over, the period is gone: going back before it brings none back.
        {"far future, then back", {3'000'000'000, -3'000'000'000}, 0},
        {"two hours on, back a day", {7200, -86400}, 0},
        {"two hours on, back to year 1", {7200, -63'800'000'000}, 0},
    };
    game::testing::BareHomePage home{*this};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        clock.setLocal(engine::DateTime::fromFields(2026, 5, 4, 10, 0, 0));
        Lives::OnUnlimitLivePurchased(1, clock);
        for (std::int64_t move : c.moves) {
            clock.setLocal(clock.localNow().addSeconds(move));
            EXPECT_LE(ApplicationModel::GetUnlimitTimeLeftSeconds(), 3600) << move;
        }
        EXPECT_EQ(ApplicationModel::GetUnlimitTimeLeftSeconds(), c.left);
    }
    // Bought again while running: the period grows by the hour bought, even on
    // a clock behind its start.
    clock.setLocal(engine::DateTime::fromFields(2026, 5, 4, 10, 0, 0));
    store.deleteAll();
    Lives::OnUnlimitLivePurchased(1, clock);
    clock.setLocal(clock.localNow().addSeconds(-86400));
    Lives::OnUnlimitLivePurchased(1, clock);
    EXPECT_EQ(ApplicationModel::GetUnlimitTimeLeftSeconds(), 7200);
}

// The countdown is minutes and seconds, two digits each. The unlimited text drops the seconds from
// one minute up, so 11:59:30 gives 11h59m and 303 s give 0h5m; below that it shows them, so 42 s
// give 0m42s.
TEST(LivesTexts, CountdownAndUnlimitedTexts) {
    EXPECT_EQ(Lives::countDownText(1079), "17:59");
    EXPECT_EQ(Lives::countDownText(0), "00:00");
    EXPECT_EQ(Lives::countDownText(65), "01:05");
    EXPECT_EQ(Lives::unlimitText(11 * 3600 + 59 * 60 + 30), "11h59m");
    EXPECT_EQ(Lives::unlimitText(5 * 60 + 3), "0h5m");
    EXPECT_EQ(Lives::unlimitText(42), "0m42s");
    EXPECT_EQ(Lives::unlimitText(0), "0m0s");
}

TEST_F(LivesFixture, SpendingDuringUnlimitedLivesKeepsTheCount) {
    DateTimeUtils::writeStamp(store, UnlimitEnd, clock.localNow().addSeconds(3600));
    Lives::spendLife(clock);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
    // The stamp written on the way is dropped once a widget finds five lives.
    EXPECT_TRUE(stamp(LastStamp));
    // One second past the end, so the widget starts on the normal count and not on the unlimited
    // countdown.
    clock.advanceSeconds(3601);
    makeWidget();
    EXPECT_FALSE(stamp(LastStamp));
}

TEST_F(LivesFixture, UnlimitedGrantsStackAndRestartAfterAnEndedPeriod) {
    game::testing::BareHomePage home{*this};
    ApplicationModel::setCurrLifes(2);
    engine::DateTime first = clock.localNow();
    Lives::OnUnlimitLivePurchased(12, clock);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
    clock.advanceSeconds(600);
    Lives::OnUnlimitLivePurchased(12, clock);
    EXPECT_EQ(*stamp(UnlimitEnd), first.addSeconds(24 * 3600));
    EXPECT_TRUE(ApplicationModel::isInUnlimitLifes());

    // Long after the period ended, a grant runs from now.
    clock.advanceSeconds(3 * 24 * 3600);
    EXPECT_FALSE(ApplicationModel::isInUnlimitLifes());
    Lives::OnUnlimitLivePurchased(6, clock);
    EXPECT_EQ(*stamp(UnlimitEnd), clock.localNow().addSeconds(6 * 3600));
}

TEST_F(LivesFixture, AGrantSwitchesTheHomeWidgetsToUnlimited) {
    engine::Node* home = canvas.createChild("home");
    home->createChild("start btn");
    engine::Node* lives = home->createChild("top bar")->createChild("lives");
    lives->createChild("heart")->createChild("count")->addComponent<engine::Text>();
    lives->createChild("normal")->createChild("time")->addComponent<engine::Text>();
    lives->createChild("unlimit")->createChild("time")->addComponent<engine::Text>();
    MainPage page(*home, tweens, routines, clock, coinCounters);
    EXPECT_TRUE(lives->find("normal")->activeSelf());
    Lives::OnUnlimitLivePurchased(1, clock);
    EXPECT_TRUE(lives->find("unlimit")->activeSelf());
    EXPECT_EQ(lives->find("unlimit/time")->getComponent<engine::Text>()->text, "0h59m");
}

// The buy-lives pop-up from its layout.
struct MoreLivesFixture : game::testing::HomeFixture {
    // Videos go through the board.
    game::testing::CallLog boardCalls;
    game::testing::RecordingBoard board{boardCalls};
    engine::Node* popUpNode = engine::LayoutLoader::load("layouts/more_lives.json", canvas);
    MoreLives popUp{*popUpNode, tweens, routines, clock};
    // The home page hears when lives change and opens the shop.
    game::testing::BareHomePage home{*this};
    std::string text(const char* path) const {
        return popUpNode->find(path)->getComponent<engine::Text>()->text;
    }
};

TEST_F(MoreLivesFixture, ShowsTheCountAndMaxOnTheSameRules) {
    ApplicationModel::setCurrLifes(3);
    // 60 s of the interval are gone, which leaves 1020 s, shown as 16:59 with the first second
    // taken off.
    stampAgo(LastStamp, 60);
    popUp.Show();
    EXPECT_TRUE(popUp.isShowing());
    EXPECT_EQ(text("content/lives/count"), "3");
    EXPECT_EQ(text("content/lives/next"), "Next life in");
    EXPECT_EQ(text("content/lives/time"), "16:59");
    EXPECT_FALSE(popUpNode->find("content/video btn/loading ads")->activeSelf());
    popUp.HidePage();
    // Gives the hide time to finish before the pop-up is opened again.
    framesFor(0.5f);
    ApplicationModel::setCurrLifes(5);
    popUp.Show();
    EXPECT_EQ(text("content/lives/next"), "Lives");
    // The rules are those of the widget, but a full stock reads "Max" here and "Full" there.
    EXPECT_EQ(text("content/lives/time"), "Max");
}

TEST_F(MoreLivesFixture, RefillCostsCoinsOrOpensTheShop) {
    struct Shop : ShopScreen {
        engine::InstanceClaim<ShopScreen> handle{ShopScreen::Instance, this};
        int shown = 0;
        void Show() override { ++shown; }
    } shop;

    ApplicationModel::setCurrLifes(1);
    ApplicationModel::setCoinCnt(124);
    popUp.Show();
    popUp.OnConsumeClick();
    // The shop opens once the pop-up has closed.
    EXPECT_EQ(shop.shown, 0);
    framesFor(0.5f);
    EXPECT_EQ(shop.shown, 1);
    EXPECT_FALSE(popUp.isShowing());
    EXPECT_EQ(ApplicationModel::CoinCnt(), 124);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 1);

    ApplicationModel::setCoinCnt(125);
    popUp.Show();
    popUp.OnConsumeClick();
    EXPECT_EQ(ApplicationModel::CoinCnt(), 0);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
    framesFor(0.5f);
    EXPECT_FALSE(popUp.isShowing());
    const auto* consumed = statistics.last(GameConstant::ConsumeCoin);
    ASSERT_TRUE(consumed);
    EXPECT_EQ(std::get<std::string>(consumed->params.at("product_type")), "lives");
    EXPECT_EQ(std::get<std::int64_t>(consumed->params.at("coin_num")), 125);
}

// A refill whose write fails (a locked or full disk) does not happen: no
// coins go, no lives come, the pop-up stays for another try, and the player
// is told the progress could not be saved.
TEST_F(MoreLivesFixture, ARefillThatCannotBeStoredDoesNotHappen) {
    game::testing::RecordingAlerts alerts;
    ApplicationModel::setCurrLifes(1);
    ApplicationModel::setCoinCnt(500);
    popUp.Show();
    engine::Button* refill = popUpNode->find("content/refill btn")->getComponent<engine::Button>();
    store.refuseWrites(true);
    refill->click();
    store.refuseWrites(false);
    EXPECT_EQ(ApplicationModel::CoinCnt(), 500);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 1);
    EXPECT_TRUE(popUp.isShowing());
    EXPECT_EQ(alerts.shown,
              std::vector<std::string>{std::string(SaveFailedTitle) + " " + SaveFailedMessage});
    EXPECT_FALSE(statistics.last(GameConstant::ConsumeCoin));
    // Nothing was spent, so the same opening may try again.
    refill->click();
    EXPECT_EQ(ApplicationModel::CoinCnt(), 375);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
}

TEST_F(MoreLivesFixture, ARefillTappedTwiceDuringTheHidePaysOnce) {
    ApplicationModel::setCurrLifes(1);
    ApplicationModel::setCoinCnt(300);
    popUp.Show();
    engine::Button* refill = popUpNode->find("content/refill btn")->getComponent<engine::Button>();
    refill->click();
    // The pop-up is still on its way out and its button can be clicked, so the sale itself has to
    // refuse the second tap: 300 - 125 = 175, not 50.
    refill->click();
    framesFor(0.5f);
    EXPECT_EQ(ApplicationModel::CoinCnt(), 175);
    // The next opening sells again.
    ApplicationModel::setCurrLifes(1);
    // The block on a second sale must end with the next opening, where 175 - 125 = 50.
    popUp.Show();
    popUpNode->find("content/refill btn")->getComponent<engine::Button>()->click();
    EXPECT_EQ(ApplicationModel::CoinCnt(), 50);
}

TEST_F(MoreLivesFixture, AVideoGivesOneLifeOnlyWhenEarned) {
    ApplicationModel::setCurrLifes(2);
    // A fresh stamp keeps time from giving a life during the test, so a rise in the count can only
    // come from the video.
    stampAgo(LastStamp, 0);
    popUp.Show();
    ads.rewardReady = false;
    // With no video ready the tap shows the loading sign and gives nothing.
    popUp.OnVedioClick();
    EXPECT_TRUE(popUpNode->find("content/video btn/loading ads")->activeSelf());
    EXPECT_NE(std::find(ads.calls.begin(), ads.calls.end(), "IsRewardReady lives"),
              ads.calls.end());

    ads.rewardReady = true;
    popUp.OnVedioClick();
    // The video ends without its reward: the count stays at 2 and the pop-up stays open for
    // another try.
    ASSERT_TRUE(ads.finishReward(false));
    EXPECT_EQ(ApplicationModel::CurrLifes(), 2);
    EXPECT_TRUE(popUp.isShowing());

    popUp.OnVedioClick();
    ASSERT_TRUE(ads.finishReward(true));
    EXPECT_EQ(ApplicationModel::CurrLifes(), 3);
    // The new count is on the pop-up before it closes, since no frame has run since the reward.
    EXPECT_EQ(text("content/lives/count"), "3");
    framesFor(0.5f);
    EXPECT_FALSE(popUp.isShowing());
}

}  // namespace

// In the last fraction of a second of an unlimited period the period is over,
// so a widget that starts then shows a full stock (it used to hand over to the
// unlimited countdown and back with no wait, for ever).
TEST_F(LivesFixture, AWidgetInTheLastFractionOfAnUnlimitedPeriodShowsFull) {
    DateTimeUtils::writeStamp(store, UnlimitEnd, clock.localNow().addSeconds(3600));
    // Half a second is left, which is less than one whole second, so the countdown has nothing to
    // show.
    clock.advanceSeconds(3600 - 0.5);
    makeWidget();
    EXPECT_FALSE(showsUnlimited());
    EXPECT_EQ(time(), "Full");
    EXPECT_EQ(count(), "5");
}
