#include "platform/TestAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"

using namespace platform;

namespace {

TestAdNetwork::Config config(AdMode mode = AdMode::Normal) {
    TestAdNetwork::Config c;
    c.loadDelaySeconds = 1.5;
    c.rewardedSeconds = 5;
    c.interstitialSeconds = 3;
    c.mode = mode;
    return c;
}

// A network with its events written down as "loaded rewarded", "closed interstitial", ...
struct Recorded {
    TestAdNetwork ads;
    std::vector<std::string> events;
    explicit Recorded(AdMode mode = AdMode::Normal) : ads(config(mode)) {
        ads.addListener([this](const AdEvent& e) {
            events.push_back(std::string(adEventTypeName(e.type)) + " " + adKindName(e.kind));
        });
    }
    void run(double seconds, double step = 0.25) {
        for (double t = 0; t < seconds - 1e-9; t += step)
            ads.update(step);
    }
};

// Collects what a show's close callback was called with.
struct Closes {
    std::vector<bool> results;
    TestAdNetwork::ClosedCallback callback() {
        return [this](bool rewarded) { results.push_back(rewarded); };
    }
};

}  // namespace

TEST(TestAdNetwork, UnitBecomesReadyOnlyAfterTheLoadDelay) {
    Recorded r;
    r.ads.load(AdKind::Rewarded);
    EXPECT_TRUE(r.ads.isLoading(AdKind::Rewarded));
    r.run(1.25);
    EXPECT_FALSE(r.ads.isReady(AdKind::Rewarded));
    r.run(0.25);
    EXPECT_TRUE(r.ads.isReady(AdKind::Rewarded));
    EXPECT_FALSE(r.ads.isReady(AdKind::Interstitial));
    // A second load of a ready unit changes nothing.
    r.ads.load(AdKind::Rewarded);
    r.run(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded rewarded"}));
}

// Closing a rewarded video: before its countdown ends it is a skip, after it the reward.
TEST(TestAdNetwork, RewardedVideoRewardsOnlyWhenClosedAfterTheCountdown) {
    struct Case {
        double watched;
        bool rewarded;
    };
    for (Case c :
         {Case{0, false}, Case{2.5, false}, Case{4.75, false}, Case{5, true}, Case{9, true}}) {
        SCOPED_TRACE(c.watched);
        Recorded r(AdMode::Ready);
        Closes closes;
        ASSERT_TRUE(r.ads.show(AdKind::Rewarded, closes.callback()));
        r.run(c.watched);
        AdOverlay shown = r.ads.overlay();
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(shown.kind, AdKind::Rewarded);
        EXPECT_NEAR(shown.secondsLeft, c.watched >= 5 ? 0 : 5 - c.watched, 1e-9);
        EXPECT_TRUE(shown.canClose);

        EXPECT_TRUE(r.ads.closeOverlay());
        EXPECT_FALSE(r.ads.overlay().visible);
        // The close button cannot report a second time.
        EXPECT_FALSE(r.ads.closeOverlay());
        r.run(10);
        EXPECT_EQ(closes.results, std::vector<bool>{c.rewarded});
        int rewardedEvents = std::count(r.events.begin(), r.events.end(), "rewarded rewarded");
        EXPECT_EQ(rewardedEvents, c.rewarded ? 1 : 0);
    }
}

TEST(TestAdNetwork, InterstitialOffersItsCloseButtonAfterItsCountdownAndNeverRewards) {
    Recorded r(AdMode::Ready);
    Closes closes;
    ASSERT_TRUE(r.ads.show(AdKind::Interstitial, closes.callback()));
    r.run(2.75);
    EXPECT_FALSE(r.ads.overlay().canClose);
    EXPECT_FALSE(r.ads.closeOverlay());
    EXPECT_TRUE(r.ads.overlay().visible);
    r.run(0.25);
    EXPECT_TRUE(r.ads.overlay().canClose);
    // An interstitial waits for its close button however long it is up.
    r.run(30);
    EXPECT_TRUE(r.ads.overlay().visible);
    EXPECT_TRUE(r.ads.closeOverlay());
    EXPECT_EQ(closes.results, std::vector<bool>{false});
}

TEST(TestAdNetwork, ShowWhenNotReadyDoesNothingAndNeverCallsBack) {
    Recorded r;
    Closes closes;
    EXPECT_FALSE(r.ads.show(AdKind::Rewarded, closes.callback()));  // never loaded
    r.ads.load(AdKind::Rewarded);
    EXPECT_FALSE(r.ads.show(AdKind::Rewarded, closes.callback()));  // still loading
    r.run(1.5);
    r.ads.load(AdKind::Interstitial);
    r.run(1.5);
    ASSERT_TRUE(r.ads.show(AdKind::Rewarded, closes.callback()));
    // One full-screen ad at a time, and the showing unit is no longer ready.
    EXPECT_FALSE(r.ads.show(AdKind::Interstitial, closes.callback()));
    EXPECT_FALSE(r.ads.show(AdKind::Rewarded, closes.callback()));
    EXPECT_FALSE(r.ads.isReady(AdKind::Rewarded));
    EXPECT_TRUE(r.ads.isReady(AdKind::Interstitial));
    r.run(20);
    EXPECT_TRUE(closes.results.empty());
    EXPECT_EQ(r.ads.overlay().kind, AdKind::Rewarded);
}

TEST(TestAdNetwork, UnitReloadsAfterItWasShown) {
    Recorded r;
    Closes closes;
    r.ads.load(AdKind::Rewarded);
    r.run(1.5);
    ASSERT_TRUE(r.ads.show(AdKind::Rewarded, closes.callback()));
    r.run(5);
    ASSERT_TRUE(r.ads.closeOverlay());
    EXPECT_TRUE(r.ads.isLoading(AdKind::Rewarded));
    EXPECT_FALSE(r.ads.isReady(AdKind::Rewarded));
    r.run(1.5);
    EXPECT_TRUE(r.ads.isReady(AdKind::Rewarded));
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"loaded rewarded", "shown rewarded", "rewarded rewarded",
                                        "closed rewarded", "loaded rewarded"}));
    EXPECT_EQ(closes.results, std::vector<bool>{true});
}

// What each mode does with a load and a show of both full-screen kinds.
TEST(TestAdNetwork, ModesDecideReadinessAndHowShownAdsClose) {
    struct Case {
        AdMode mode;
        bool readyAtOnce;
        bool shows;
        bool closesItself;
        bool rewardedResult;
    };
    for (Case c : {Case{AdMode::Ready, true, true, false, false},
                   Case{AdMode::Unready, false, false, false, false},
                   Case{AdMode::Skip, true, true, true, false},
                   Case{AdMode::Complete, true, true, true, true}}) {
        SCOPED_TRACE(adModeName(c.mode));
        Recorded r(c.mode);
        r.ads.load(AdKind::Rewarded);
        r.ads.load(AdKind::Interstitial);
        EXPECT_EQ(r.ads.isReady(AdKind::Rewarded), c.readyAtOnce);
        r.run(10);
        EXPECT_EQ(r.ads.isReady(AdKind::Rewarded), c.shows);

        Closes rewarded, inter;
        EXPECT_EQ(r.ads.show(AdKind::Rewarded, rewarded.callback()), c.shows);
        // Even the modes that close by themselves never call back inside show().
        EXPECT_TRUE(rewarded.results.empty());
        r.ads.update(0);
        if (c.closesItself) {
            EXPECT_EQ(rewarded.results, std::vector<bool>{c.rewardedResult});
            ASSERT_TRUE(r.ads.show(AdKind::Interstitial, inter.callback()));
            r.ads.update(0);
            EXPECT_EQ(inter.results, std::vector<bool>{false});
            // Reloaded at once, ready for the next test step.
            EXPECT_TRUE(r.ads.isReady(AdKind::Rewarded));
        } else {
            EXPECT_TRUE(rewarded.results.empty());
            EXPECT_EQ(r.ads.overlay().visible, c.shows);
        }
        r.run(10);
        EXPECT_LE(rewarded.results.size(), 1u);
        EXPECT_LE(inter.results.size(), 1u);
    }
}

TEST(TestAdNetwork, UnreadyLoadsFailAfterTheDelay) {
    Recorded r(AdMode::Unready);
    r.ads.load(AdKind::Interstitial);
    r.run(1.5);
    EXPECT_FALSE(r.ads.isReady(AdKind::Interstitial));
    EXPECT_FALSE(r.ads.isLoading(AdKind::Interstitial));
    EXPECT_EQ(r.events, std::vector<std::string>{"failed interstitial"});
}

// The simulator's "ads ..." commands switch modes while units load, wait or show.
TEST(TestAdNetwork, ModeChangesAtRunTimeApplyToUnitsAlreadyRequested) {
    Recorded r;
    r.ads.load(AdKind::Rewarded);
    r.ads.setMode(AdMode::Ready);
    EXPECT_TRUE(r.ads.isReady(AdKind::Rewarded));
    EXPECT_TRUE(r.ads.isReady(AdKind::Interstitial));

    r.ads.setMode(AdMode::Unready);
    EXPECT_FALSE(r.ads.isReady(AdKind::Rewarded));
    Closes closes;
    EXPECT_FALSE(r.ads.show(AdKind::Rewarded, closes.callback()));

    // Back to normal: the withdrawn units load again with the usual delay.
    r.ads.setMode(AdMode::Normal);
    EXPECT_TRUE(r.ads.isLoading(AdKind::Rewarded));
    r.run(1.5);
    EXPECT_TRUE(r.ads.isReady(AdKind::Rewarded));

    // A video already up closes by itself once the mode says so.
    ASSERT_TRUE(r.ads.show(AdKind::Rewarded, closes.callback()));
    r.run(1);
    r.ads.setMode(AdMode::Complete);
    r.ads.update(0);
    EXPECT_EQ(closes.results, std::vector<bool>{true});
}

TEST(TestAdNetwork, BannerShowsAndHidesUnlessThereIsNoFill) {
    Recorded r;
    EXPECT_FALSE(r.ads.bannerVisible());
    r.ads.showBanner();
    EXPECT_TRUE(r.ads.bannerVisible());
    r.ads.setMode(AdMode::Unready);
    EXPECT_FALSE(r.ads.bannerVisible());
    r.ads.setMode(AdMode::Normal);
    EXPECT_TRUE(r.ads.bannerVisible());
    r.ads.hideBanner();
    r.ads.hideBanner();
    EXPECT_FALSE(r.ads.bannerVisible());
    EXPECT_EQ(r.events, (std::vector<std::string>{"shown banner", "closed banner", "shown banner",
                                                  "closed banner"}));
    // Banners are not full-screen units.
    EXPECT_FALSE(r.ads.show(AdKind::Banner, nullptr));
}

TEST(TestAdNetwork, ConfigComesFromSettings) {
    engine::Settings::set("ads.mode", "complete");
    engine::Settings::set("ads.loadDelaySeconds", 0.5);
    engine::Settings::set("ads.rewardedSeconds", 7);
    auto read = TestAdNetwork::Config::fromSettings();
    EXPECT_EQ(read.mode, AdMode::Complete);
    EXPECT_DOUBLE_EQ(read.loadDelaySeconds, 0.5);
    EXPECT_DOUBLE_EQ(read.rewardedSeconds, 7);
    EXPECT_DOUBLE_EQ(read.interstitialSeconds, 3);

    engine::Settings::set("ads.mode", "sometimes");
    engine::LogCapture log;
    EXPECT_EQ(TestAdNetwork::Config::fromSettings().mode, AdMode::Normal);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error, "unknown ads.mode \"sometimes\"; using normal"));
    engine::Settings::reload();
    EXPECT_EQ(TestAdNetwork::Config::fromSettings().mode, AdMode::Normal);
}
