#include "services/DesktopAdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "doubles/RecordingStatistics.h"
#include "engine/core/Node.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/DesktopDevice.h"
#include "services/NetworkUtils.h"
#include "services/mediation/ADUnitBase.h"
#include "services/mediation/AdMediation.h"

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

// A device on a network, so the reports' "netstate" is fixed.
struct OnWifi : platform::DesktopDevice {
    platform::Reachability reachability() const override {
        return platform::Reachability::LocalNetwork;
    }
};

// A façade over the shipped ad configuration and its own test network, with
// analytics recorded.
struct AdsFixture : ::testing::Test {
    engine::MemoryPreferenceStore prefs;
    game::RecordingStatistics stats;
    OnWifi device;
    std::unique_ptr<platform::TestAdNetwork> network;
    std::unique_ptr<game::DesktopAdManager> ads;
    std::vector<bool> answers;

    AdsFixture() {
        game::StatisticsController::Instance = &stats;
        game::NetworkUtils::configure({}, &device);
    }
    ~AdsFixture() override {
        game::StatisticsController::Instance = nullptr;
        game::NetworkUtils::reset();
    }

    game::DesktopAdManager& make(AdMode mode, bool start = true) {
        ads.reset();
        network = std::make_unique<platform::TestAdNetwork>(config(mode));
        ads = std::make_unique<game::DesktopAdManager>(*network, prefs, stats);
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
    std::vector<const game::RecordingStatistics::Event*> adEvents() const {
        std::vector<const game::RecordingStatistics::Event*> found;
        for (auto& event : stats.events)
            if (event.name == "ad_event") found.push_back(&event);
        return found;
    }
    static std::string param(const game::RecordingStatistics::Event& event, const char* key) {
        auto it = event.params.find(key);
        return it == event.params.end() ? "<none>" : std::get<std::string>(it->second);
    }
    game::AdUnitState unitState(const char* code) const {
        return ads->mediation()->unit(code)->state();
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
    EXPECT_FLOAT_EQ(ads.interProtectSeconds(), -1);

    ads.start();
    EXPECT_TRUE(ads.IsInterReady("game_start", "default"));
    EXPECT_TRUE(ads.IsRewardReady("revive", "default"));
    // The protection window after an ad is the configuration's.
    EXPECT_FLOAT_EQ(ads.interProtectSeconds(), 30);
}

TEST_F(AdsFixture, SetUpLoadsBothSlotsAndAClosedAdLoadsItsNextOne) {
    auto& ads = make(AdMode::Normal);
    EXPECT_EQ(unitState("admob_inter"), game::AdUnitState::Loading);
    EXPECT_EQ(unitState("ttad_inter"), game::AdUnitState::Loading);
    EXPECT_EQ(unitState("ttad_reward"), game::AdUnitState::Loading);
    run(1.5);
    ASSERT_TRUE(ads.IsInterReady("game_start", "default"));
    EXPECT_EQ(stats.count("ad_load_success"), 3);

    // The first unit by priority shows; the other stays ready for the next time.
    ads.ShowInter("game_start", "default");
    EXPECT_TRUE(ads.isShowingAd());
    EXPECT_EQ(ads.currentPosition, "game_start");
    EXPECT_EQ(unitState("admob_inter"), game::AdUnitState::Showing);
    run(3);
    ASSERT_TRUE(network->closeOverlay());
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_EQ(unitState("admob_inter"), game::AdUnitState::Loading);
    EXPECT_TRUE(ads.IsInterReady("in_game", "default"));
    ads.ShowInter("in_game", "default");
    EXPECT_EQ(unitState("ttad_inter"), game::AdUnitState::Showing);
    run(3);
    network->closeOverlay();

    ads.ShowReward("revive", answer(), "default");
    run(5);
    network->closeOverlay();
    // The next video is still loading: nothing shows.
    ads.ShowReward("lives", answer(), "default");
    EXPECT_FALSE(ads.isShowingAd());
    run(1.5);
    EXPECT_TRUE(ads.IsRewardReady("lives", "default"));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdsFixture, EachInterstitialShownReportsItsRevenue) {
    auto& ads = make(AdMode::Skip);
    for (int i = 0; i < 2; ++i) {
        ads.ShowInter("in_game", "default");
        run(0.25);
    }
    ASSERT_EQ(stats.revenues.size(), 2u);
    EXPECT_DOUBLE_EQ(stats.revenues[0].revenue, 0.012);
    EXPECT_EQ(stats.revenues[0].currency, "USD");
    EXPECT_EQ(stats.revenues[0].adFormat, "inter");
    EXPECT_EQ(stats.revenues[0].adSource, "admob");
    EXPECT_EQ(stats.revenues[0].biddingSource, "");
    // Videos are not reported as revenue.
    ads.ShowReward("revive", answer(), "default");
    run(0.25);
    EXPECT_EQ(stats.revenues.size(), 2u);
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
    EXPECT_TRUE(adEvents().empty());

    // Rewarded videos stay, and their reports say why interstitials went.
    EXPECT_TRUE(ads.IsRewardReady("revive", "default"));
    ads.ShowReward("revive", answer(), "default");
    EXPECT_TRUE(ads.isShowingAd());
    ASSERT_EQ(adEvents().size(), 2u);
    for (auto* event : adEvents())
        EXPECT_EQ(param(*event, "reason"), "AdRemoved");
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
        std::vector<std::string> heard;
        ads.OnRewardComplete.add(
            [&](const std::string& slot) { heard.push_back("complete " + slot); });
        ads.OnRewardClose.add([&](const std::string& slot) { heard.push_back("close " + slot); });
        ads.OnRewardSkip.add([&](const std::string& slot) { heard.push_back("skip " + slot); });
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
        EXPECT_EQ(heard,
                  c.earned ? (std::vector<std::string>{"complete main_reward", "close main_reward"})
                           : std::vector<std::string>{"skip main_reward"});
        // A skipped video loads the next one too.
        EXPECT_TRUE(ads.IsRewardReady("mute", "default"));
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
        ads.ShowReward("lives", "default");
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
    EXPECT_TRUE(ads.IsRewardReady("mute", "default"));
    EXPECT_TRUE(adEvents().empty());

    ads.IsRewardReady("doubles_star", "default");
    ASSERT_EQ(adEvents().size(), 1u);
    const auto& reward = *adEvents().back();
    std::vector<std::pair<std::string, std::string>> written;
    for (auto& [key, value] : reward.params)
        written.emplace_back(key, std::get<std::string>(value));
    std::vector<std::pair<std::string, std::string>> expected{
        {"netstate", "wifi"},     {"position", "doubles_star"}, {"reason", "ready"},
        {"game_type", "default"}, {"event_type", "is_ready"},   {"ad_type", "reward"},
        {"ready", "True"}};
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);

    network->setMode(AdMode::Unready);
    ads.IsInterReady("game_start", "default");
    const auto& inter = *adEvents().back();
    EXPECT_EQ(param(inter, "ad_type"), "inter");
    EXPECT_EQ(param(inter, "position"), "game_start");
    EXPECT_EQ(param(inter, "ready"), "False");
    EXPECT_EQ(param(inter, "reason"), "no fill");

    // A show is reported once, under its placement; with a stage when one is given.
    network->setMode(AdMode::Ready);
    ads.StageCallee = [] { return 12; };
    ads.ShowReward("revive", answer(), "default");
    const auto& show = *adEvents().back();
    EXPECT_EQ(param(show, "event_type"), "show");
    EXPECT_EQ(param(show, "position"), "revive");
    EXPECT_EQ(std::get<std::int64_t>(show.params.at("stage")), 12);
    EXPECT_EQ(adEvents().size(), 3u);

    // A tap on the video is a click of the placement it showed for.
    ASSERT_TRUE(network->clickOverlay());
    EXPECT_EQ(param(*adEvents().back(), "event_type"), "click");
    EXPECT_EQ(param(*adEvents().back(), "position"), "revive");
    EXPECT_EQ(adEvents().back()->params.count("stage"), 0u);
}

TEST_F(AdsFixture, BannerFollowsShowAndHide) {
    auto& ads = make(AdMode::Ready);
    ads.ShowBanner();
    EXPECT_TRUE(network->bannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(network->bannerVisible());
    ads.ShowBanner();
    EXPECT_TRUE(network->bannerVisible());
}

TEST_F(AdsFixture, AShownAdAfterTheManagerIsGoneCallsNothing) {
    make(AdMode::Skip);
    ads->ShowReward("revive", answer(), "default");
    ads.reset();
    EXPECT_FALSE(network->overlay().visible);
    network->update(0.25);
    EXPECT_TRUE(answers.empty());
}

// The native and cross-promotion operations report as the other slots do:
// native readiness is always answered no yet reported, a show is reported
// only for a loaded native ad, and clicks are reported once under their
// slot. With ads removed the native card never shows, while its reports and
// the publisher's own cross-promotion go on.
TEST_F(AdsFixture, NativeAndCrossPromotionReportEachCallAndRemovedAdsHideOnlyTheNative) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "ads removed" : "ads on");
        prefs.deleteAll();
        stats.events.clear();
        auto& ads = make(AdMode::Ready);
        if (removed) ads.RemoveAds();
        auto reports = [this] {
            std::vector<std::string> lines;
            for (const auto* event : adEvents())
                lines.push_back(param(*event, "event_type") + " " + param(*event, "position") +
                                " " + param(*event, "ad_type") + " " + param(*event, "ready") +
                                " " + param(*event, "reason"));
            stats.events.clear();
            return lines;
        };
        const std::string reason = removed ? "AdRemoved" : "ready";

        // Nothing loaded yet: the show is not reported and no card goes up.
        EXPECT_FALSE(ads.IsNativeAdReady());
        ads.ShowNative("home", nullptr);
        EXPECT_FALSE(network->nativeVisible());
        EXPECT_EQ(reports(),
                  (std::vector<std::string>{"is_ready native native False " +
                                            (removed ? reason : std::string("not loaded"))}));

        ads.LoadNative();
        EXPECT_FALSE(ads.IsNativeAdReady());
        ads.ShowNative("home", nullptr);
        EXPECT_EQ(network->nativeVisible(), !removed);
        EXPECT_EQ(reports(), (std::vector<std::string>{"is_ready native native True " + reason,
                                                       "show home native True " + reason}));
        EXPECT_EQ(network->clickNative(), !removed);
        if (!removed) {
            EXPECT_EQ(reports(), (std::vector<std::string>{"click native native False showing"}));
        }
        ads.HideNative();
        EXPECT_FALSE(network->nativeVisible());

        EXPECT_TRUE(ads.IsCrossPromoReady());
        ads.ShowCrossPromo(nullptr, "home", "default");
        EXPECT_TRUE(network->crossPromoVisible());
        ASSERT_TRUE(network->clickCrossPromo());
        const std::string promo = removed ? reason : "showing";
        EXPECT_EQ(reports(),
                  (std::vector<std::string>{"is_ready cross_promo cross_promo True " + reason,
                                            "show home cross_promo True " + reason,
                                            "click home cross_promo True " + promo}));
        ads.HideCrossPromo();
        EXPECT_FALSE(network->crossPromoVisible());

        // An unready network has no cross-promotion to show.
        network->setMode(AdMode::Unready);
        EXPECT_FALSE(ads.IsCrossPromoReady());
        ads.ShowCrossPromo(nullptr, "home", "default");
        EXPECT_FALSE(network->crossPromoVisible());
    }
}

// A hidden native card leaves its unit idle and asks for the next ad, and a
// screen that hosted it may close first: its container is forgotten.
TEST_F(AdsFixture, AHiddenNativeAdLoadsTheNextAndAClosedContainerIsForgotten) {
    auto& ads = make(AdMode::Ready);
    ads.LoadNative();
    auto host = std::make_unique<engine::Node>("host");
    ads.ShowNative("home", host.get());
    EXPECT_EQ(ads.mediation()->nativeContainer(), host.get());
    EXPECT_EQ(unitState("admob_native"), game::AdUnitState::Showing);
    host.reset();
    EXPECT_EQ(ads.mediation()->nativeContainer(), nullptr);
    ads.HideNative();
    EXPECT_EQ(unitState("admob_native"), game::AdUnitState::Ready);
}
