/*
 * Checks when a board shows an interstitial and when it holds back: by level, by the in-level
 * timer, after an earned reward, on a merge and when no ad is ready. The tests drive the game
 * manager, let time pass with run, and then read the list of calls the ad service received. Order
 * matters, since that list and the clock carry on through a test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"
#include "engine/core/Log.h"

using boardtest::PlayFixture;

namespace {

struct AdPacing : PlayFixture {
    // Counts over the whole test so far, so a second ad for the same placement gives 2, not 1.
    int shown(const std::string& placement) const {
        return static_cast<int>(
            std::count(ads.calls.begin(), ads.calls.end(), "ShowInter " + placement));
    }
};

}  // namespace

TEST_F(AdPacing, FirstTwoLevelsNeverShowInterstitials) {
    // Level 1 plays a shape file; the pacing reads only the stored level.
    progress.level = 1;
    gm->countDownInterAd();
    gm->ShowInterAD("game_start");
    run(121);
    EXPECT_FALSE(gm->canShowInter);
    play(2);
    run(121);
    EXPECT_FALSE(gm->canShowInter);
    gm->ShowInterAD("in_game");
    run(1);
    EXPECT_EQ(shown("game_start"), 0);
    EXPECT_EQ(shown("in_game"), 0);
    // Matching the prefix covers every placement: on these levels the ad service is not even asked
    // whether an ad is ready.
    EXPECT_TRUE(std::none_of(ads.calls.begin(), ads.calls.end(),
                             [](const std::string& c) { return c.rfind("IsInterReady", 0) == 0; }));
}

TEST_F(AdPacing, LevelStartShowsTheNoticeThenTheInterstitialAndAReplayShowsItAgain) {
    progress.level = 3;
    gm->GoToLevel(3);
    finishDrop();
    // The notice stands for half a second before the ad.
    EXPECT_TRUE(gm->adBreakGo->activeSelf());
    EXPECT_EQ(shown("game_start"), 0);
    run(0.55f);
    EXPECT_FALSE(gm->adBreakGo->activeSelf());
    EXPECT_EQ(shown("game_start"), 1);
    // The notice takes 0.5 s of the 0.55 s just run, so the stamp may trail the clock by about
    // three frames.
    EXPECT_NEAR(gm->lastAdTimeStamp, clock.timeSinceLevelLoad(), 0.05);

    play(3);
    run(0.6f);
    EXPECT_EQ(shown("game_start"), 2);
    for (const std::string& type : ads.gameTypes)
        EXPECT_EQ(type, "default");
}

TEST_F(AdPacing, NoReadyInterstitialShowsNoNotice) {
    ads.interReady = false;
    engine::LogCapture log;
    play(3);
    run(1);
    // The decision to show an ad is still logged; readiness is what stops it.
    EXPECT_TRUE(log.contains(engine::LogLevel::Debug, "will show ad"));
    EXPECT_FALSE(gm->adBreakGo->activeSelf());
    EXPECT_EQ(shown("game_start"), 0);
}

TEST_F(AdPacing, RewardEarnedJustBeforeALevelProtectsItsStart) {
    gm->ADProtect = 30;
    // At 40 s the clock is past a 30 s window counted from zero, so only the reward can protect
    // the next start.
    run(40);
    std::vector<bool> closed;
    gm->ShowReward("revive", [&](bool rewarded) { closed.push_back(rewarded); });
    ASSERT_TRUE(ads.finishReward(true));
    EXPECT_EQ(closed, std::vector<bool>{true});
    run(10);

    engine::LogCapture log;
    play(3);
    run(1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Debug, "in protect"));
    EXPECT_FALSE(log.contains(engine::LogLevel::Debug, "will show ad"));
    EXPECT_EQ(shown("game_start"), 0);

    // Once the window has passed the next start shows its ad.
    run(25);
    // At least 10 + 1 + 25 = 36 s have passed since the reward, more than the 30 s of protection.
    play(3);
    run(1);
    EXPECT_EQ(shown("game_start"), 1);
}

TEST_F(AdPacing, UnearnedRewardLeavesNoProtection) {
    gm->ADProtect = 30;
    run(40);
    gm->ShowReward("doubles_star", [](bool) {});
    ads.finishReward(false);
    play(3);
    run(1);
    EXPECT_EQ(shown("game_start"), 1);
}

TEST_F(AdPacing, RewardWithoutAReadyVideoNeverCallsBack) {
    ads.rewardReady = false;
    bool called = false;
    gm->ShowReward("lives", [&](bool) { called = true; });
    EXPECT_FALSE(ads.rewardShowing());
    EXPECT_FALSE(ads.finishReward(true));
    EXPECT_FALSE(called);
    // The exact list also rules out a show call. Callers get no answer in this case, so they must
    // not wait for one.
    EXPECT_EQ(ads.calls, std::vector<std::string>{"IsRewardReady lives"});
}

TEST_F(AdPacing, InLevelTimerAllowsTheNextInterstitialAfter120Seconds) {
    play(3);
    run(119);
    EXPECT_FALSE(gm->canShowInter);
    run(1.5f);
    EXPECT_TRUE(gm->canShowInter);

    // Restarting clears the permission and counts the full 120 s again.
    gm->countDownInterAd();
    EXPECT_FALSE(gm->canShowInter);
    run(60);
    gm->countDownInterAd();
    // This is 160 s after the first restart but only 100 s after the second, so a leftover first
    // timer would show up here.
    run(100);
    EXPECT_FALSE(gm->canShowInter);
    run(21);
    EXPECT_TRUE(gm->canShowInter);

    // Releasing the board takes the permission away.
    gm->releaseScene();
    EXPECT_FALSE(gm->canShowInter);
}

TEST_F(AdPacing, MergeShowsTheInLevelInterstitialButNeverTheWinningOne) {
    progress.tutor1 = progress.tutor2 = true;
    play(3);
    run(121);
    ASSERT_TRUE(gm->canShowInter);
    auto tapTriple = [this](int type) {
        // Collected before tapping, because a tapped cube leaves allCubes and would upset a loop
        // still running over it.
        std::vector<game::CubeDesp*> triple;
        for (game::CubeDesp* cube : gm->allCubes)
            if (cube->cubeType == type) triple.push_back(cube);
        for (game::CubeDesp* cube : triple)
            tapIntoTray(cube);
    };
    tapTriple(gm->allCubes.front()->cubeType);
    run(1.5f);
    EXPECT_EQ(shown("in_game"), 1);
    // The in-level timer starts over.
    EXPECT_FALSE(gm->canShowInter);

    // The last triple on the board wins the level: no interstitial.
    run(121);
    // With the permission back, a missing ad below can only be due to the win, not to the timer.
    ASSERT_TRUE(gm->canShowInter);
    int last = gm->allCubes.front()->cubeType;
    keepOnly([last](game::CubeDesp* cube) { return cube->cubeType == last; });
    tapTriple(last);
    run(1.5f);
    EXPECT_TRUE(gm->success);
    EXPECT_EQ(shown("in_game"), 1);
}
