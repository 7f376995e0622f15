#include "platform/TestAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "platform/TestAd.h"
#include "platform/TestBannerView.h"

using namespace platform;

namespace {

TestAdNetwork::Config config(AdMode mode = AdMode::Normal) {
    TestAdNetwork::Config c;
    c.loadDelaySeconds = 1.5;
    c.rewardedSeconds = 5;
    c.interstitialSeconds = 3;
    c.paidMicros = 12000;
    c.mode = mode;
    return c;
}

// A network and one ad of each full-screen kind, every callback written down
// as "loaded rewarded", "closed interstitial", ...
struct Recorded {
    TestAdNetwork network;
    std::unique_ptr<TestAd> rewarded;
    std::unique_ptr<TestAd> inter;
    std::vector<std::string> told;

    explicit Recorded(AdMode mode = AdMode::Normal) : network(config(mode)) {
        rewarded = make(AdKind::Rewarded, "video-1");
        inter = make(AdKind::Interstitial, "inter-1");
    }
    std::unique_ptr<TestAd> make(AdKind kind, const char* id) {
        auto ad = std::make_unique<TestAd>(network, kind, id);
        std::string name = adKindName(kind);
        ad->onLoaded = [this, name] { told.push_back("loaded " + name); };
        ad->onFailedToLoad = [this, name](const std::string& error) {
            told.push_back("failed " + name + " " + error);
        };
        ad->onOpening = [this, name] { told.push_back("opening " + name); };
        ad->onPaid = [this, name](std::int64_t micros, const std::string& currency) {
            told.push_back("paid " + name + " " + std::to_string(micros) + " " + currency);
        };
        ad->onClicked = [this, name] { told.push_back("clicked " + name); };
        ad->onUserEarnedReward = [this, name] { told.push_back("rewarded " + name); };
        ad->onClosed = [this, name] { told.push_back("closed " + name); };
        return ad;
    }
    void run(double seconds, double step = 0.25) {
        for (double t = 0; t < seconds - 1e-9; t += step)
            network.update(step);
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(told.begin(), told.end(), entry));
    }
};

}  // namespace

TEST(TestAdNetwork, AnAdLoadsOnlyAfterTheLoadDelay) {
    Recorded r;
    r.rewarded->load();
    EXPECT_TRUE(r.rewarded->isLoading());
    r.run(1.25);
    EXPECT_FALSE(r.rewarded->isLoaded());
    r.run(0.25);
    EXPECT_TRUE(r.rewarded->isLoaded());
    EXPECT_FALSE(r.inter->isLoaded());
    // A second load of a loaded ad changes nothing.
    r.rewarded->load();
    r.run(2);
    EXPECT_EQ(r.told, (std::vector<std::string>{"loaded rewarded"}));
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
        r.rewarded->load();
        ASSERT_TRUE(r.rewarded->show());
        r.run(c.watched);
        AdOverlay shown = r.network.overlay();
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(shown.kind, AdKind::Rewarded);
        EXPECT_NEAR(shown.secondsLeft, c.watched >= 5 ? 0 : 5 - c.watched, 1e-9);
        EXPECT_TRUE(shown.canClose);

        EXPECT_TRUE(r.network.closeOverlay());
        EXPECT_FALSE(r.network.overlay().visible);
        // The close button cannot report a second time.
        EXPECT_FALSE(r.network.closeOverlay());
        r.run(10);
        EXPECT_EQ(r.count("closed rewarded"), 1);
        EXPECT_EQ(r.count("rewarded rewarded"), c.rewarded ? 1 : 0);
        // A shown ad is spent: it must be loaded again.
        EXPECT_FALSE(r.rewarded->isLoaded());
    }
}

TEST(TestAdNetwork, AnInterstitialPaysWhenItOpensAndClosesOnlyAfterItsCountdown) {
    Recorded r(AdMode::Ready);
    r.inter->load();
    ASSERT_TRUE(r.inter->show());
    EXPECT_EQ(r.told, (std::vector<std::string>{"loaded interstitial", "opening interstitial",
                                                "paid interstitial 12000 USD"}));
    r.run(2.75);
    EXPECT_FALSE(r.network.overlay().canClose);
    EXPECT_FALSE(r.network.closeOverlay());
    EXPECT_TRUE(r.network.clickOverlay());
    r.run(0.25);
    EXPECT_TRUE(r.network.overlay().canClose);
    // An interstitial waits for its close button however long it is up.
    r.run(30);
    EXPECT_TRUE(r.network.overlay().visible);
    EXPECT_TRUE(r.network.closeOverlay());
    EXPECT_EQ(r.told.back(), "closed interstitial");
    EXPECT_EQ(r.count("clicked interstitial"), 1);
    EXPECT_EQ(r.count("rewarded interstitial"), 0);
    EXPECT_FALSE(r.network.clickOverlay());
}

TEST(TestAdNetwork, ShowWhenNotLoadedDoesNothingAndOneAdIsUpAtATime) {
    Recorded r;
    EXPECT_FALSE(r.rewarded->show());  // never loaded
    r.rewarded->load();
    EXPECT_FALSE(r.rewarded->show());  // still loading
    r.inter->load();
    r.run(1.5);
    ASSERT_TRUE(r.rewarded->show());
    EXPECT_FALSE(r.inter->show());
    EXPECT_FALSE(r.rewarded->show());
    EXPECT_TRUE(r.inter->isLoaded());
    r.run(20);
    EXPECT_EQ(r.count("closed rewarded"), 0);
    EXPECT_EQ(r.network.overlay().kind, AdKind::Rewarded);
}

// What each mode does with a load and a show of both full-screen kinds.
TEST(TestAdNetwork, ModesDecideLoadsAndHowShownAdsClose) {
    struct Case {
        AdMode mode;
        bool loadedAtOnce;
        bool shows;
        bool closesItself;
        bool rewards;
    };
    for (Case c : {Case{AdMode::Ready, true, true, false, false},
                   Case{AdMode::Unready, false, false, false, false},
                   Case{AdMode::Skip, true, true, true, false},
                   Case{AdMode::Complete, true, true, true, true}}) {
        SCOPED_TRACE(adModeName(c.mode));
        Recorded r(c.mode);
        r.rewarded->load();
        r.inter->load();
        EXPECT_EQ(r.rewarded->isLoaded(), c.loadedAtOnce);
        r.run(10);
        EXPECT_EQ(r.rewarded->isLoaded(), c.shows);

        EXPECT_EQ(r.rewarded->show(), c.shows);
        // Even the modes that close by themselves never close inside show().
        EXPECT_EQ(r.count("closed rewarded"), 0);
        r.network.update(0);
        if (c.closesItself) {
            EXPECT_EQ(r.count("closed rewarded"), 1);
            EXPECT_EQ(r.count("rewarded rewarded"), c.rewards ? 1 : 0);
            ASSERT_TRUE(r.inter->show());
            r.network.update(0);
            EXPECT_EQ(r.count("closed interstitial"), 1);
        } else {
            EXPECT_EQ(r.network.overlay().visible, c.shows);
        }
    }
}

TEST(TestAdNetwork, UnreadyLoadsFailWithNoFillAfterTheDelay) {
    Recorded r(AdMode::Unready);
    r.inter->load();
    r.run(1.25);
    EXPECT_TRUE(r.told.empty());
    r.run(0.25);
    EXPECT_FALSE(r.inter->isLoaded());
    EXPECT_FALSE(r.inter->isLoading());
    EXPECT_EQ(r.told, std::vector<std::string>{"failed interstitial no fill"});
}

// The simulator's "ads ..." commands switch modes while ads load, wait or show.
TEST(TestAdNetwork, ModeChangesApplyToAdsAlreadyAskedFor) {
    Recorded r;
    r.rewarded->load();
    r.network.setMode(AdMode::Ready);
    EXPECT_TRUE(r.rewarded->isLoaded());
    // An ad nobody asked for stays as it was.
    EXPECT_FALSE(r.inter->isLoaded());

    r.network.setMode(AdMode::Unready);
    EXPECT_FALSE(r.rewarded->isLoaded());
    EXPECT_EQ(r.told.back(), "failed rewarded no fill");
    EXPECT_FALSE(r.rewarded->show());

    // Back to normal: the withdrawn ad loads again with the usual delay.
    r.network.setMode(AdMode::Normal);
    EXPECT_TRUE(r.rewarded->isLoading());
    r.run(1.5);
    EXPECT_TRUE(r.rewarded->isLoaded());

    // A video already up closes by itself once the mode says so.
    ASSERT_TRUE(r.rewarded->show());
    r.run(1);
    r.network.setMode(AdMode::Complete);
    r.network.update(0);
    EXPECT_EQ(r.count("rewarded rewarded"), 1);
    EXPECT_EQ(r.count("closed rewarded"), 1);
}

// Callers drop an ad object from inside its own callbacks, or while it shows.
TEST(TestAdNetwork, AnAdDestroyedInItsCallbackOrOnScreenIsGoneQuietly) {
    Recorded r(AdMode::Ready);
    r.inter->onClosed = [&] {
        r.told.push_back("closed interstitial");
        r.inter = r.make(AdKind::Interstitial, "inter-2");
        r.inter->load();
    };
    r.inter->load();
    ASSERT_TRUE(r.inter->show());
    r.run(3);
    ASSERT_TRUE(r.network.closeOverlay());
    EXPECT_EQ(r.inter->adUnitId(), "inter-2");
    EXPECT_TRUE(r.inter->isLoaded());

    r.rewarded->load();
    ASSERT_TRUE(r.rewarded->show());
    r.told.clear();
    r.rewarded.reset();
    EXPECT_FALSE(r.network.overlay().visible);
    r.run(10);
    EXPECT_TRUE(r.told.empty());
    // The screen is free for the next ad.
    EXPECT_TRUE(r.inter->show());
}

TEST(TestAdNetwork, BannerShowsWithItsAdAndGoesWithoutOne) {
    Recorded r;
    std::vector<std::string> told;
    TestBannerView view(r.network, "banner-1", TestBannerView::StandardHeight);
    view.onLoaded = [&] { told.push_back("loaded"); };
    view.onFailed = [&](const std::string& error) { told.push_back("failed " + error); };
    view.onImpression = [&] { told.push_back("impression"); };
    view.show(0, 0);
    EXPECT_FALSE(r.network.bannerVisible());
    view.load();
    EXPECT_TRUE(r.network.bannerVisible());
    r.network.setMode(AdMode::Unready);
    EXPECT_FALSE(r.network.bannerVisible());
    r.network.setMode(AdMode::Normal);
    EXPECT_TRUE(r.network.bannerVisible());
    view.hide();
    EXPECT_FALSE(r.network.bannerVisible());
    view.show(0, 0);
    r.network.setMode(AdMode::Unready);
    view.load();
    EXPECT_EQ(told, (std::vector<std::string>{"loaded", "impression", "failed no fill"}));
}

TEST(TestAdNetwork, StartUpNeedsAnAppId) {
    TestAdNetwork network(config());
    std::vector<bool> answers;
    network.initialize("", [&](bool ok, const std::string&) { answers.push_back(ok); });
    network.initialize("5139000", [&](bool ok, const std::string&) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(TestAdNetwork, ConfigComesFromSettings) {
    engine::Settings::set("ads.mode", "complete");
    engine::Settings::set("ads.loadDelaySeconds", 0.5);
    engine::Settings::set("ads.rewardedSeconds", 7);
    engine::Settings::set("ads.paidMicros", 15000);
    auto read = TestAdNetwork::Config::fromSettings();
    EXPECT_EQ(read.mode, AdMode::Complete);
    EXPECT_DOUBLE_EQ(read.loadDelaySeconds, 0.5);
    EXPECT_DOUBLE_EQ(read.rewardedSeconds, 7);
    EXPECT_DOUBLE_EQ(read.interstitialSeconds, 3);
    EXPECT_EQ(read.paidMicros, 15000);

    engine::Settings::set("ads.mode", "sometimes");
    engine::LogCapture log;
    EXPECT_EQ(TestAdNetwork::Config::fromSettings().mode, AdMode::Normal);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error, "unknown ads.mode \"sometimes\"; using normal"));
    engine::Settings::reload();
    EXPECT_EQ(TestAdNetwork::Config::fromSettings().mode, AdMode::Normal);
}
