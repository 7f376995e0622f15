#include "services/DesktopAdManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doubles/RecordingStatistics.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using platform::AdKind;
using platform::AdMode;

namespace {

platform::TestAdNetwork::Config config(AdMode mode) {
    platform::TestAdNetwork::Config c;
    c.loadDelaySeconds = 1.5;
    c.rewardedSeconds = 5;
    c.interstitialSeconds = 3;
    c.mode = mode;
    return c;
}

// A façade over its own test network, with analytics recorded.
struct AdsFixture : ::testing::Test {
    engine::MemoryPreferenceStore prefs;
    game::RecordingStatistics stats;
    std::unique_ptr<platform::TestAdNetwork> network;
    std::unique_ptr<game::DesktopAdManager> ads;
    std::vector<bool> answers;

    AdsFixture() { game::StatisticsController::Instance = &stats; }
    ~AdsFixture() override { game::StatisticsController::Instance = nullptr; }

    game::DesktopAdManager& make(AdMode mode, bool start = true) {
        ads.reset();
        network = std::make_unique<platform::TestAdNetwork>(config(mode));
        ads = std::make_unique<game::DesktopAdManager>(*network, prefs);
        if (start) ads->start();
        return *ads;
    }
    // Fixed frame steps of a quarter second.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25)
            ads->update(0.25);
    }
    std::function<void(bool)> answer() {
        return [this](bool earned) { answers.push_back(earned); };
    }
    std::string param(const game::RecordingStatistics::Event& event, const char* key) const {
        auto it = event.params.find(key);
        return it == event.params.end() ? "<none>" : std::get<std::string>(it->second);
    }
};

}  // namespace

TEST_F(AdsFixture, NothingIsReadyOrShownBeforeSetUp) {
    auto& ads = make(AdMode::Ready, false);
    EXPECT_FALSE(ads.IsInterReady("game_start", "default"));
    EXPECT_FALSE(ads.IsRewardReady("revive", "default"));
    ads.ShowInter("game_start", "default");
    ads.ShowReward("revive", answer(), "default");
    ads.ShowBanner();
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_FALSE(network->bannerVisible());
    EXPECT_TRUE(stats.events.empty());

    ads.start();
    EXPECT_TRUE(ads.IsInterReady("game_start", "default"));
    EXPECT_TRUE(ads.IsRewardReady("revive", "default"));
}

TEST_F(AdsFixture, SetUpLoadsBothUnitsAndEveryShowLoadsTheNextOne) {
    auto& ads = make(AdMode::Normal);
    EXPECT_TRUE(network->isLoading(AdKind::Interstitial));
    EXPECT_TRUE(network->isLoading(AdKind::Rewarded));
    run(1.5);
    ASSERT_TRUE(ads.IsInterReady("game_start", "default"));

    ads.ShowInter("game_start", "default");
    EXPECT_TRUE(ads.isShowingAd());
    EXPECT_EQ(ads.currentPosition, "game_start");
    run(3);
    ASSERT_TRUE(network->closeOverlay());
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_FALSE(ads.IsInterReady("in_game", "default"));
    run(1.5);
    EXPECT_TRUE(ads.IsInterReady("in_game", "default"));
    // A second show of an unready unit shows nothing.
    ads.ShowReward("revive", answer(), "default");
    run(5);
    network->closeOverlay();
    ads.ShowReward("lives", answer(), "default");
    EXPECT_FALSE(ads.isShowingAd());
    run(1.5);
    EXPECT_TRUE(ads.IsRewardReady("lives", "default"));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdsFixture, RemovedAdsStopInterstitialsAndBannersButNotVideos) {
    auto& ads = make(AdMode::Ready);
    ads.ShowBanner();
    EXPECT_TRUE(network->bannerVisible());

    ads.RemoveAds();
    EXPECT_TRUE(ads.AdRemoved());
    EXPECT_EQ(prefs.getInt("adremoved"), 1);
    EXPECT_FALSE(network->bannerVisible());
    ads.ShowBanner();
    EXPECT_FALSE(network->bannerVisible());
    EXPECT_FALSE(ads.IsInterReady("game_start", "default"));
    ads.ShowInter("game_start", "default");
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_EQ(stats.count("ad_event"), 0);

    // Rewarded videos stay, and their reports say why interstitials went.
    EXPECT_TRUE(ads.IsRewardReady("revive", "default"));
    ads.ShowReward("revive", answer(), "default");
    EXPECT_TRUE(ads.isShowingAd());
    ASSERT_EQ(stats.count("ad_event"), 2);
    for (auto& event : stats.events)
        EXPECT_EQ(param(event, "reason"), "AdRemoved");
}

TEST_F(AdsFixture, RemovedAdsWithdrawVideosWhenTheSwitchSaysSo) {
    auto& ads = make(AdMode::Ready);
    ads.removeRewardNoAds = true;
    EXPECT_TRUE(ads.IsRewardReady("revive", "default"));
    ads.RemoveAds();
    EXPECT_FALSE(ads.IsRewardReady("revive", "default"));
    ads.ShowReward("revive", answer(), "default");
    run(10);
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_TRUE(answers.empty());
}

TEST_F(AdsFixture, TheRemovedFlagIsReadBackAtSetUp) {
    struct Case {
        const char* name;
        int stored;  // -1: no key
        bool removed;
    };
    for (Case c : {Case{"no key", -1, false}, Case{"removed", 1, true}, Case{"zero", 0, false}}) {
        SCOPED_TRACE(c.name);
        prefs.deleteAll();
        if (c.stored >= 0) prefs.setInt("adremoved", c.stored);
        auto& ads = make(AdMode::Ready, false);
        EXPECT_FALSE(ads.AdRemoved());
        ads.start();
        EXPECT_EQ(ads.AdRemoved(), c.removed);
        EXPECT_EQ(ads.IsInterReady("game_start", "default"), !c.removed);
    }
}

TEST_F(AdsFixture, AVideoAnswersOnceWithTheOutcomeOfItsClose) {
    struct Case {
        const char* name;
        AdMode mode;
        double watch;  // seconds before the close button, -1: no button
        bool earned;
    };
    for (Case c : {Case{"skip mode", AdMode::Skip, -1, false},
                   Case{"complete mode", AdMode::Complete, -1, true},
                   Case{"watched to the end", AdMode::Ready, 5, true},
                   Case{"closed early", AdMode::Ready, 4.75, false}}) {
        SCOPED_TRACE(c.name);
        answers.clear();
        auto& ads = make(c.mode);
        ASSERT_TRUE(ads.IsRewardReady("revive", "default"));
        ads.ShowReward("revive", answer(), "default");
        EXPECT_TRUE(ads.isShowingAd());
        EXPECT_TRUE(answers.empty());
        if (c.watch >= 0) {
            run(c.watch);
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(network->closeOverlay());
        }
        // Frames after the close never answer again.
        run(10);
        network->closeOverlay();
        EXPECT_FALSE(ads.isShowingAd());
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
    }
}

TEST_F(AdsFixture, WithoutAReadyVideoNothingShowsAndTheCallbackNeverRuns) {
    for (AdMode mode : {AdMode::Unready, AdMode::Normal}) {
        SCOPED_TRACE(platform::adModeName(mode));
        answers.clear();
        auto& ads = make(mode);
        EXPECT_FALSE(ads.IsRewardReady("revive", "default"));
        ads.ShowReward("revive", answer(), "default");
        EXPECT_FALSE(ads.isShowingAd());
        // Later videos, watched or skipped, are not this callback's.
        network->setMode(AdMode::Complete);
        run(2);
        ads.ShowReward("lives", nullptr, "default");
        run(1);
        EXPECT_TRUE(answers.empty());
    }
}

TEST_F(AdsFixture, ACallbackMayAskForTheNextVideo) {
    auto& ads = make(AdMode::Complete);
    ads.ShowReward(
        "revive",
        [&](bool earned) {
            answers.push_back(earned);
            ads.ShowReward("lives", answer(), "default");
        },
        "default");
    run(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(ads.currentPosition, "lives");
}

TEST_F(AdsFixture, RealPlacementsAreReportedAndMuteIsNot) {
    auto& ads = make(AdMode::Ready);
    ads.netState = [] { return std::string("wifi"); };
    EXPECT_TRUE(ads.IsRewardReady("mute", "default"));
    EXPECT_EQ(stats.count("ad_event"), 0);

    ads.IsRewardReady("doubles_star", "default");
    ASSERT_EQ(stats.count("ad_event"), 1);
    const auto& reward = stats.events.back();
    EXPECT_EQ(reward.params.size(), 7u);
    EXPECT_EQ(param(reward, "netstate"), "wifi");
    EXPECT_EQ(param(reward, "position"), "doubles_star");
    EXPECT_EQ(param(reward, "reason"), "ready");
    EXPECT_EQ(param(reward, "game_type"), "default");
    EXPECT_EQ(param(reward, "event_type"), "is_ready");
    EXPECT_EQ(param(reward, "ad_type"), "reward");
    EXPECT_EQ(param(reward, "ready"), "True");

    network->setMode(AdMode::Unready);
    ads.IsInterReady("game_start", "default");
    const auto& inter = stats.events.back();
    EXPECT_EQ(param(inter, "ad_type"), "inter");
    EXPECT_EQ(param(inter, "position"), "game_start");
    EXPECT_EQ(param(inter, "ready"), "False");
    EXPECT_EQ(param(inter, "reason"), "no fill");

    // A show is reported once, under its placement.
    network->setMode(AdMode::Ready);
    ads.ShowReward("revive", answer(), "default");
    EXPECT_EQ(param(stats.events.back(), "event_type"), "show");
    EXPECT_EQ(param(stats.events.back(), "position"), "revive");
    EXPECT_EQ(stats.count("ad_event"), 3);
}

TEST_F(AdsFixture, BannerFollowsShowAndHide) {
    auto& ads = make(AdMode::Ready);
    ads.ShowBanner();
    EXPECT_TRUE(network->bannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(network->bannerVisible());
}

TEST_F(AdsFixture, AClosedAdAfterTheManagerIsGoneCallsNothing) {
    make(AdMode::Skip);
    ads->ShowReward("revive", answer(), "default");
    ads.reset();
    network->update(0.25);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(network->overlay().visible);
}
