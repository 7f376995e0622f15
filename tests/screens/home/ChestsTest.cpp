#include <gtest/gtest.h>

#include "data/ComfortSettings.h"
#include "data/LevelWin.h"
#include "doubles/RecordingStatistics.h"
#include "screens/common/FlyCoinEffectManager.h"
#include "screens/home/ChestOpenedAnimation.h"
#include "screens/home/ChestRules.h"
#include "screens/home/Chests.h"
#include "screens/home/EconomyFixture.h"
#include "screens/home/HomeStandIns.h"
#include "screens/home/MainPage.h"

using namespace game;

namespace {

struct ChestsFixture : game::testing::EconomyFixture {
    engine::Node* home = layout("layouts/home.json");
    engine::Node* tip = layout("layouts/chest_tip.json");
    engine::Node* rewardNode = layout("layouts/chest_opened.json");
    ChestOpenedAnimation reward{*rewardNode, services};
    // Where the cards land and the lid opens, a burst plays.
    FlyCoinEffectManager bursts{*canvas.createChild("effects")};
    Chests chests{*home, *tip, services};
    // The home screen's other neighbours, for the test that opens it.
    game::testing::BoughtOffer offer{clock};
    game::testing::QuietPiggyBank piggy;

    std::string starText() { return text(home, "right/chest_star/progress/count"); }
    void open(const std::string& key) { store.setInt(key, 1); }
    // The star texts shown while `seconds` pass, each once in the order shown.
    std::vector<std::string> starTextsFor(float seconds) {
        std::vector<std::string> seen{starText()};
        for (int i = 0; i < int(seconds / Step + 0.5f); ++i) {
            frame();
            if (starText() != seen.back()) seen.push_back(starText());
        }
        return seen;
    }
    int played(const std::string& sound) const {
        return int(std::count(sounds.played.begin(), sounds.played.end(), sound));
    }
};

TEST(ChestRules, ReadyChestsAreTheLowestUnopenedOnes) {
    engine::MemoryPreferenceStore store;
    EXPECT_EQ(ChestRules::readyStarChest(999, store), std::nullopt);
    EXPECT_EQ(ChestRules::readyStarChest(1000, store), 1);
    EXPECT_EQ(ChestRules::readyLevelChest(4, store), std::nullopt);
    EXPECT_EQ(ChestRules::readyLevelChest(5, store), 1);
    EXPECT_EQ(ChestRules::readyLevelChest(12, store), 1);
    store.setInt("star_chest_lv_1", 1);
    store.setInt("level_chest_lv_1", 1);
    EXPECT_EQ(ChestRules::readyStarChest(1000, store), std::nullopt);
    EXPECT_EQ(ChestRules::readyStarChest(2500, store), 2);
    EXPECT_EQ(ChestRules::readyLevelChest(12, store), 2);
    EXPECT_EQ(ChestRules::readyLevelChest(9, store), std::nullopt);
    EXPECT_EQ(ChestRules::nextChestLevel(4), 5);
    EXPECT_EQ(ChestRules::nextChestLevel(5), 10);
    EXPECT_EQ(ChestRules::nextChestLevel(7), 10);
}

// How many stars fly, what each landing adds and how long the flight holds the
// start button, for stars won from a handful to hundreds.
TEST(ChestRules, StarFlightArithmetic) {
    struct Case {
        int count, flying, interval;
        float seconds;
    };
    for (Case c : {Case{2, 3, 0, 1.71f}, Case{3, 3, 1, 1.71f}, Case{5, 5, 1, 1.85f},
                   Case{50, 8, 6, 2.06f}, Case{296, 8, 37, 2.06f}}) {
        EXPECT_EQ(ChestRules::flyingStars(c.count), c.flying) << c.count;
        EXPECT_EQ(ChestRules::starInterval(c.count), c.interval) << c.count;
        EXPECT_NEAR(ChestRules::flightSeconds(c.count), c.seconds, 1e-5f) << c.count;
    }
    // 980 + 50: the count climbs by 6 and stops at 1000 until the last star.
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i)
        shown.push_back(ChestRules::shownAfterLanding(980, 50, i));
    EXPECT_EQ(shown, (std::vector<int>{986, 992, 998, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(ChestRules::shownAfterLanding(2100, 2, 1), 100);
}

// 980 stars and 50 won: they are stored at the win, the total cut to the
// chest's 1000; coming home the count climbs 986, 992, 998, stays at 1000, and
// the last star shows the 30 past the chest for an instant.
TEST_F(ChestsFixture, FiftyStarsOnNineHundredEightyFillTheChest) {
    ApplicationModel::setCurrStars(980);
    chests.checkBoxes();
    ASSERT_TRUE(LevelWin::store(50));
    EXPECT_EQ(ApplicationModel::currStars(), 1000);
    bool ended = false;
    chests.AddStarToChest(50).appendCallback([&] { ended = true; });
    EXPECT_EQ(starTextsFor(2.0f), (std::vector<std::string>{"980/1000", "986/1000", "992/1000",
                                                            "998/1000", "1000/1000", "30/1000"}));
    EXPECT_FALSE(ended);
    EXPECT_EQ(ApplicationModel::currStars(), 1000);
    EXPECT_TRUE(chests.hasStarsBoxFull);
    EXPECT_EQ(chests.starsBoxFullLv, 1);
    EXPECT_TRUE(shown(home, "right/chest_star/opened"));
    EXPECT_FALSE(shown(home, "right/chest_star/locked"));
    EXPECT_EQ(played("star"), 8);
    framesFor(0.1f);
    EXPECT_TRUE(ended);
    chests.checkBoxes();
    EXPECT_EQ(starText(), "1000/1000");
}

// With reduced motion the same stars land together 0.15 s on, the last one
// still showing the truth, and the chest fills as it does with motion.
TEST_F(ChestsFixture, WithReducedMotionTheStarsLandTogetherAndFillTheChestAlike) {
    store.setInt(ComfortSettings::ReducedMotionKey, 1);
    ApplicationModel::setCurrStars(980);
    chests.checkBoxes();
    ASSERT_TRUE(LevelWin::store(50));
    bool ended = false;
    chests.AddStarToChest(50).appendCallback([&] { ended = true; });
    framesFor(ComfortSettings::ReducedMotionSeconds + 0.05f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(starText(), "30/1000");
    EXPECT_EQ(ApplicationModel::currStars(), 1000);
    EXPECT_TRUE(chests.hasStarsBoxFull);
    EXPECT_EQ(played("star"), 8);
}

TEST_F(ChestsFixture, TwoStarsFlyAsThreeAndShowTheOldCountUntilTheLast) {
    ApplicationModel::setCurrStars(100);
    chests.checkBoxes();
    ASSERT_TRUE(LevelWin::store(2));
    EXPECT_EQ(ApplicationModel::currStars(), 102);
    chests.AddStarToChest(2);
    EXPECT_EQ(starTextsFor(1.8f), (std::vector<std::string>{"100/1000", "102/1000"}));
    EXPECT_EQ(played("star"), 3);
}

// The fault this fixes: the start button waited 0.07 s a star (296 stars: 22 s
// dead) and the stars were thrown away. The flight of 296 lasts 8 x 0.07 + 1.5 s.
TEST_F(ChestsFixture, StarsComingHomeAreKeptAndHoldTheStartButtonOnlyForTheFlight) {
    MainPage page(*home, tweens, routines, clock, coinCounters);
    page.Start();
    // Level 1 won with 296 stars: the home screen plays level 2 next.
    ASSERT_TRUE(LevelWin::store(296));
    EXPECT_EQ(ApplicationModel::currStars(), 296);
    page.Show(296);
    EXPECT_EQ(ApplicationModel::currStars(), 296);
    framesFor(2.0f);
    click(home, "start btn");
    EXPECT_FALSE(calls.has("GoToLevel 2"));
    framesFor(0.1f);
    EXPECT_EQ(starText(), "296/1000");
    click(home, "start btn");
    EXPECT_TRUE(calls.has("GoToLevel 2"));
}

TEST_F(ChestsFixture, ChestButtonsFollowTheStoredState) {
    ApplicationModel::setCurrStars(1000);
    open("star_chest_lv_1");
    ApplicationModel::setCurrLevel(4);
    chests.checkBoxes();
    EXPECT_EQ(starText(), "0/1000");
    EXPECT_FALSE(chests.hasStarsBoxFull);
    EXPECT_FALSE(chests.hasLevelBoxeFull);
    EXPECT_EQ(text(home, "right/chest_Level/locked/target lv"), "Level 5");

    // Two level chests waiting: the lower one first, then the other.
    ApplicationModel::setCurrLevel(12);
    chests.checkBoxes();
    EXPECT_TRUE(shown(home, "right/chest_Level/opened"));
    EXPECT_EQ(chests.levelBoxLv, 1);
    open("level_chest_lv_1");
    chests.checkBoxes();
    EXPECT_EQ(chests.levelBoxLv, 2);
    open("level_chest_lv_2");
    chests.checkBoxes();
    EXPECT_FALSE(chests.hasLevelBoxeFull);
    EXPECT_EQ(text(home, "right/chest_Level/locked/target lv"), "Level 15");
}

TEST_F(ChestsFixture, TheTipNamesWhatTheChestNeedsAndOffersTheNextLevel) {
    game::testing::RecordingHandOvers handOvers{calls};
    ApplicationModel::setCurrLevel(7);
    open("level_chest_lv_1");
    chests.checkBoxes();
    click(home, "right/chest_Level");
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(text(tip, "content/title/chest name"), "Level Chest");
    EXPECT_EQ(text(tip, "content/chest/level/unlock desp"),
              "Reach <color=#FF0000>Level 10</color> to open!");
    EXPECT_FALSE(shown(tip, "content/chest/star"));
    click(tip, "content/close");
    framesFor(1.0f);
    EXPECT_FALSE(tip->activeSelf());

    click(home, "right/chest_star");
    EXPECT_EQ(text(tip, "content/title/chest name"), "Star Chest");
    EXPECT_TRUE(shown(tip, "content/chest/star"));
    framesFor(0.5f);
    click(tip, "content/continue btn");
    EXPECT_FALSE(calls.has("startFromHome"));
    framesFor(1.0f);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(calls.has("startFromHome"));
}

// Opening counts at once (key, booster and coins, so a game closed on the
// cards keeps them), the cards come one after the other, and the coins fly
// with collect, once however often it is tapped.
// The opening's pieces: the lid lifts off the box and light bursts out, and
// the coin card, once dealt, counts up to its coins.
TEST_F(ChestsFixture, TheChestOpensItsLidAndTheCoinCardCountsUp) {
    reward.Show(false, 1);
    engine::Node* lid = rewardNode->find("content/box/open/lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(shown(rewardNode, "content/box/open"));
    framesFor(1.0f);
    EXPECT_TRUE(shown(rewardNode, "content/box/open"));
    EXPECT_FALSE(shown(rewardNode, "content/box/closed"));
    EXPECT_TRUE(shown(rewardNode, "content/box/rays"));
    EXPECT_GT(lid->localPosition().y, 100.0f);
    // Dealt at 1.6 s, landed 0.4 s later: from "+ 0" up to the coins.
    framesFor(0.7f);
    EXPECT_EQ(text(rewardNode, "content/card1/num"), "+ 0");
    framesFor(0.55f);
    const std::string midway = text(rewardNode, "content/card1/num");
    EXPECT_NE(midway, "+ 0");
    framesFor(0.6f);
    EXPECT_EQ(text(rewardNode, "content/card1/num"), "+ " + std::to_string(reward.coinNum));
}

// With reduced motion the chest stands open, both cards and the collect button
// are there within 0.15 s, and the coin card shows its coins at once.
TEST_F(ChestsFixture, WithReducedMotionTheChestOpensAtOnce) {
    store.setInt(ComfortSettings::ReducedMotionKey, 1);
    reward.Show(true, 1);
    framesFor(ComfortSettings::ReducedMotionSeconds + 0.02f);
    EXPECT_TRUE(shown(rewardNode, "content/box/open"));
    EXPECT_TRUE(shown(rewardNode, "content/card1"));
    EXPECT_TRUE(shown(rewardNode, "content/card2"));
    EXPECT_TRUE(shown(rewardNode, "content/get btn"));
    EXPECT_EQ(text(rewardNode, "content/card1/num"), "+ " + std::to_string(reward.coinNum));
    EXPECT_EQ(rewardNode->find("content/card1")->localScale().x, 1.0f);
}

TEST_F(ChestsFixture, AnOpenedChestDealsTwoCardsAndCollectPaysOnce) {
    ApplicationModel::setCurrLevel(5);
    chests.checkBoxes();
    const int boostersBefore = ApplicationModel::hintCount() + ApplicationModel::undoCount();
    click(home, "right/chest_Level");
    click(home, "right/chest_Level");
    EXPECT_TRUE(store.hasKey("level_chest_lv_1"));
    EXPECT_EQ(ApplicationModel::hintCount() + ApplicationModel::undoCount(), boostersBefore + 1);
    EXPECT_TRUE(calls.has("HoldCoins " + std::to_string(reward.coinNum)));
    EXPECT_EQ(statistics.count("prop_obtain"), 1);
    EXPECT_EQ(statistics.count("game_open_chest"), 1);
    EXPECT_TRUE(reward.isShowing());
    EXPECT_EQ(text(rewardNode, "content/title"), "Level Chest");
    EXPECT_EQ(text(rewardNode, "content/card1/num"), "+ " + std::to_string(reward.coinNum));

    framesFor(1.55f);
    EXPECT_FALSE(shown(rewardNode, "content/card1"));
    framesFor(0.1f);
    EXPECT_TRUE(shown(rewardNode, "content/card1"));
    EXPECT_FALSE(shown(rewardNode, "content/card2"));
    framesFor(1.0f);
    EXPECT_TRUE(shown(rewardNode, "content/card2"));
    EXPECT_FALSE(shown(rewardNode, "content/get btn"));
    framesFor(1.0f);
    EXPECT_TRUE(shown(rewardNode, "content/get btn"));
    EXPECT_EQ(played("box open"), 1);
    EXPECT_EQ(played("open item"), 2);

    click(rewardNode, "content/get btn");
    click(rewardNode, "content/get btn");
    EXPECT_FALSE(reward.isShowing());
    EXPECT_EQ(std::count(calls.entries.begin(), calls.entries.end(),
                         "FlyHeldCoins " + std::to_string(reward.coinNum) + " chest_level"),
              1);
    EXPECT_EQ(text(home, "right/chest_Level/locked/target lv"), "Level 10");
}

TEST_F(ChestsFixture, EveryChestGivesFourToTwentyCoinsAndOneBooster) {
    int hints = 0, undos = 0;
    for (int chest = 1; chest <= 60; ++chest) {
        const int before = ApplicationModel::hintCount() + ApplicationModel::undoCount();
        reward.Show(chest % 2 == 0, chest);
        EXPECT_GE(reward.coinNum, 4);
        EXPECT_LE(reward.coinNum, 20);
        EXPECT_EQ(ApplicationModel::hintCount() + ApplicationModel::undoCount(), before + 1);
        (reward.booster == "hint" ? hints : undos) += 1;
    }
    EXPECT_GT(hints, 10);
    EXPECT_GT(undos, 10);
}

}  // namespace
