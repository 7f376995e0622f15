#include "services/mediation/AdMediation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doubles/RecordingStatistics.h"
#include "engine/core/Log.h"
#include "platform/TestAdNetwork.h"
#include "services/adapters/FBAdView.h"
#include "services/adapters/GgoInterstitialAd.h"
#include "services/mediation/ADUnitBase.h"

using game::AdUnitState;
using platform::AdMode;

namespace {

// Two interstitial units (ByteDance first, then Google), one rewarded video
// and one banner; loads give up after 5 s.
std::string configText(const std::string& ttadApp, const std::string& retry = "[2, 4, 8]") {
    return R"({"ttadApp": ")" + ttadApp + R"(", "bannerRefreshSeconds": 45,
        "networks": ["admob", "ttad", "facebook"], "slots": [
        {"name": "main_inter", "adType": 1, "loadTimeoutSeconds": 5, "retrySeconds": )" +
           retry + R"(, "units": [
            {"code": "admob_inter", "network": "admob", "key": "g-i", "priority": 2},
            {"code": "ttad_inter", "network": "ttad", "key": "t-i", "priority": 1}]},
        {"name": "main_reward", "adType": 2, "loadTimeoutSeconds": 5, "retrySeconds": )" +
           retry + R"(, "units": [
            {"code": "ttad_reward", "network": "ttad", "key": "t-r", "priority": 1}]},
        {"name": "banner", "adType": 0, "retrySeconds": [5], "units": [
            {"code": "fb_banner", "network": "facebook", "key": "f-b"}]}]})";
}

struct MediationFixture : ::testing::Test {
    game::RecordingStatistics stats;
    std::unique_ptr<platform::TestAdNetwork> network;
    std::unique_ptr<game::AdMediation> mediation;
    std::vector<std::string> heard;
    double clock = 0;

    game::AdMediation& make(AdMode mode, const std::string& ttadApp = "5139000",
                            double loadDelay = 1.5, const std::string& retry = "[2, 4, 8]") {
        mediation.reset();
        platform::TestAdNetwork::Config c;
        c.loadDelaySeconds = loadDelay;
        c.mode = mode;
        network = std::make_unique<platform::TestAdNetwork>(c);
        mediation = std::make_unique<game::AdMediation>(*network, stats);
        std::string error;
        auto config = game::AdConfig::parse(configText(ttadApp, retry), error);
        EXPECT_TRUE(config) << error;
        mediation->InitAd(*config);
        auto hear = [this](const char* what) {
            return [this, what](const std::string& slot) {
                heard.push_back(std::string(what) + " " + slot);
            };
        };
        mediation->rewardComplete.add(hear("complete"));
        mediation->rewardClose.add(hear("close"));
        mediation->rewardSkip.add(hear("skip"));
        mediation->rewardClick.add(hear("click"));
        mediation->interClose.add(hear("close"));
        mediation->interClick.add(hear("click"));
        return *mediation;
    }
    // Frames of a quarter second, stepped as the façade steps them.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            clock += 0.25;
            mediation->setClock(clock);
            network->update(0.25);
            mediation->tick();
        }
    }
    AdUnitState state(const char* code) const { return mediation->unit(code)->state(); }
    template <typename T>
    T& unit(const char* code) const {
        return *dynamic_cast<T*>(mediation->unit(code));
    }
    std::string param(const game::RecordingStatistics::Event& event, const char* key) const {
        auto it = event.params.find(key);
        return it == event.params.end() ? "<none>" : std::get<std::string>(it->second);
    }
};

}  // namespace

TEST_F(MediationFixture, TheFirstReadyUnitByPriorityShows) {
    auto& ads = make(AdMode::Normal);
    ads.LoadInter("main_inter");
    EXPECT_EQ(state("ttad_inter"), AdUnitState::Loading);
    EXPECT_EQ(state("admob_inter"), AdUnitState::Loading);
    EXPECT_EQ(ads.SceneState("main_inter"), "loading");
    run(1.5);
    ASSERT_TRUE(ads.IsInterReady("main_inter"));
    EXPECT_FALSE(ads.IsRewardReady("main_inter"));
    EXPECT_EQ(ads.SceneState("main_inter"), "ready");

    ASSERT_TRUE(ads.ShowInter("main_inter"));
    EXPECT_EQ(state("ttad_inter"), AdUnitState::Showing);
    EXPECT_TRUE(network->clickOverlay());
    run(3);
    ASSERT_TRUE(network->closeOverlay());
    // The next one comes from the unit still waiting.
    ASSERT_TRUE(ads.ShowInter("main_inter"));
    EXPECT_EQ(state("admob_inter"), AdUnitState::Showing);
    EXPECT_EQ(heard, (std::vector<std::string>{"click main_inter", "close main_inter"}));
    EXPECT_FALSE(ads.ShowInter("main_inter"));
    EXPECT_EQ(ads.SceneState("main_nothing"), "no such slot");
}

// An empty or zero ByteDance app id leaves that network unstarted: its units
// never fill and the others take over.
TEST_F(MediationFixture, AnUnstartedNetworkLeavesItsUnitsEmpty) {
    for (const char* appId : {"", "0"}) {
        SCOPED_TRACE(appId);
        engine::LogCapture log;
        auto& ads = make(AdMode::Normal, appId);
        EXPECT_TRUE(
            log.contains(engine::LogLevel::Error,
                         "ttadApp of adconfig is null or empty or 0, this should not happen"));
        ads.LoadInter("main_inter");
        ads.LoadReward("main_reward");
        EXPECT_EQ(state("ttad_inter"), AdUnitState::Failed);
        EXPECT_EQ(ads.SceneState("main_reward"), "the ttad SDK is not initialised");
        run(1.5);
        ASSERT_TRUE(ads.ShowInter("main_inter"));
        EXPECT_EQ(state("admob_inter"), AdUnitState::Showing);
        EXPECT_FALSE(ads.IsRewardReady("main_reward"));
    }
    engine::LogCapture log;
    make(AdMode::Normal, "5139000");
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "success:True message:test network ready for app 5139000"));
}

TEST_F(MediationFixture, ALoadPastItsTimeoutFailsAndALateAnswerStillFills) {
    auto& ads = make(AdMode::Normal, "5139000", 8, "[10]");
    ads.LoadReward("main_reward");
    run(4.75);
    EXPECT_EQ(state("ttad_reward"), AdUnitState::Loading);
    run(0.25);
    EXPECT_EQ(state("ttad_reward"), AdUnitState::Failed);
    EXPECT_EQ(ads.SceneState("main_reward"), "timeout");
    const auto* failed = stats.last("ad_load_failed");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(param(*failed, "reason"), "timeout");
    EXPECT_EQ(param(*failed, "code"), "ttad_reward");
    EXPECT_DOUBLE_EQ(std::get<double>(failed->params.at("delay")), 5);

    run(3);
    EXPECT_TRUE(ads.IsRewardReady("main_reward"));
    const auto* late = stats.last("ad_load_delay");
    ASSERT_NE(late, nullptr);
    EXPECT_DOUBLE_EQ(std::get<double>(late->params.at("delay")), 8);
    EXPECT_EQ(stats.count("ad_load_success"), 0);
}

TEST_F(MediationFixture, AFailedUnitTriesAgainAfterAGrowingBackOff) {
    auto& ads = make(AdMode::Unready);
    ads.LoadReward("main_reward");
    run(1.5);
    ASSERT_EQ(state("ttad_reward"), AdUnitState::Failed);
    // A direct request does not cut the wait short.
    ads.LoadReward("main_reward");
    EXPECT_EQ(state("ttad_reward"), AdUnitState::Failed);

    std::vector<double> failures{clock};
    while (clock < 25) {
        int before = stats.count("ad_load_failed");
        run(0.25);
        if (stats.count("ad_load_failed") > before) failures.push_back(clock);
    }
    // Fails after each 1.5 s load, then waits 2, 4, 8, 8 s before asking again.
    EXPECT_EQ(failures, (std::vector<double>{1.5, 5, 10.5, 20}));
    const auto* failed = stats.last("ad_load_failed");
    EXPECT_EQ(param(*failed, "reason"), "no fill");
    EXPECT_EQ(param(*failed, "ad_type"), "reward");
    EXPECT_EQ(param(*failed, "network"), "ttad");

    // Once the network has ads again the unit fills without waiting for its turn.
    network->setMode(AdMode::Normal);
    run(1.5);
    EXPECT_TRUE(ads.IsRewardReady("main_reward"));
    EXPECT_EQ(mediation->unit("ttad_reward")->failuresInARow(), 0);
}

TEST_F(MediationFixture, AVideoEndsWithCompleteAndCloseOrWithSkipAlone) {
    struct Case {
        const char* name;
        double watched;
        std::vector<std::string> heard;
    };
    for (const Case& c :
         {Case{"watched", 5, {"click main_reward", "complete main_reward", "close main_reward"}},
          Case{"skipped", 2, {"click main_reward", "skip main_reward"}}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        auto& ads = make(AdMode::Ready);
        ads.LoadReward("main_reward");
        ASSERT_TRUE(ads.ShowReward("main_reward"));
        EXPECT_FALSE(ads.ShowReward("main_reward"));
        network->clickOverlay();
        run(c.watched);
        ASSERT_TRUE(network->closeOverlay());
        EXPECT_EQ(heard, c.heard);
        // A closed unit waits to be asked again.
        EXPECT_EQ(state("ttad_reward"), AdUnitState::Idle);
        ads.LoadReward("main_reward");
        EXPECT_TRUE(ads.IsRewardReady("main_reward"));
    }
}

TEST_F(MediationFixture, EveryInterstitialLoadMakesAFreshObject) {
    auto& ads = make(AdMode::Ready);
    auto& google = unit<game::GgoInterstitialAd>("admob_inter");
    ads.LoadInter("main_inter");
    ASSERT_TRUE(google.isReady());
    // A mark on this object: it pays nothing, a fresh one comes with its own callbacks.
    google.interstitial->onPaid = nullptr;
    for (const char* code : {"ttad_inter", "admob_inter"}) {
        ASSERT_TRUE(ads.ShowInter("main_inter"));
        EXPECT_EQ(state(code), AdUnitState::Showing);
        run(3);
        ASSERT_TRUE(network->closeOverlay());
    }
    EXPECT_TRUE(stats.revenues.empty());
    ads.LoadInter("main_inter");
    EXPECT_TRUE(google.interstitial->onPaid);
    for (const char* code : {"ttad_inter", "admob_inter"}) {
        ASSERT_TRUE(ads.ShowInter("main_inter"));
        EXPECT_EQ(state(code), AdUnitState::Showing);
        run(3);
        ASSERT_TRUE(network->closeOverlay());
    }
    // Only the Google interstitials report their revenue.
    EXPECT_EQ(stats.revenues.size(), 1u);
}

TEST_F(MediationFixture, ABannerWithNoFillTheFirstTimeKeepsItsView) {
    auto& ads = make(AdMode::Unready);
    auto& banner = unit<game::FBAdView>("fb_banner");
    ads.ShowBanner();
    EXPECT_EQ(state("fb_banner"), AdUnitState::Failed);
    EXPECT_TRUE(banner._isNoFillOn1stTime);
    platform::TestBannerView* first = banner.bannerView.get();
    ASSERT_NE(first, nullptr);
    banner.InitBanner();
    EXPECT_EQ(banner.bannerView.get(), first);

    // It tries again after its back-off and shows once there is an ad.
    network->setMode(AdMode::Normal);
    run(4.75);
    EXPECT_FALSE(network->bannerVisible());
    run(0.25);
    EXPECT_TRUE(network->bannerVisible());
    EXPECT_TRUE(banner._hasShowed);
    EXPECT_EQ(state("fb_banner"), AdUnitState::Showing);
    // A view that has shown is made anew.
    banner.InitBanner();
    EXPECT_FALSE(banner._hasShowed);

    ads.HideBanner();
    EXPECT_EQ(banner.bannerView, nullptr);
    EXPECT_FALSE(network->bannerVisible());
    ads.ShowBanner();
    EXPECT_TRUE(network->bannerVisible());
}

TEST_F(MediationFixture, ABannerRefreshesOnlyAfterItShowedAndItsIntervalPassed) {
    auto bannerLoads = [this] {
        int n = 0;
        for (auto& event : stats.events)
            if (event.name == "ad_load_success" && param(event, "code") == "fb_banner") ++n;
        return n;
    };
    auto& ads = make(AdMode::Normal);
    ads.ShowBanner();
    EXPECT_EQ(bannerLoads(), 1);
    run(44.75);
    EXPECT_EQ(bannerLoads(), 1);
    run(0.25);
    EXPECT_EQ(bannerLoads(), 2);
    run(45);
    EXPECT_EQ(bannerLoads(), 3);

    // A hidden banner asks for nothing.
    ads.HideBanner();
    run(100);
    EXPECT_EQ(bannerLoads(), 3);
    EXPECT_EQ(stats.count("ad_load_failed"), 0);
}
