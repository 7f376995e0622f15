#include <gtest/gtest.h>

#include "doubles/RecordingAdManager.h"
#include "doubles/RecordingStatistics.h"
#include "doubles/RecordingStore.h"

using game::EventParams;

TEST(RecordingStatistics, KeepsEventsWithTypedParameters) {
    game::RecordingStatistics stats;
    game::StatisticsController& analytics = stats;
    analytics.LogEventWithParam(
        "game_finish", {{"stage", std::string("7")}, {"stars", std::int64_t(12)}, {"time", 31.5}});
    analytics.LogEvent("game_no_lives");
    analytics.LogEventWithParam("game_start", {{"stage", std::string("8")}});

    EXPECT_EQ(stats.names(),
              (std::vector<std::string>{"game_finish", "game_no_lives", "game_start"}));
    const auto* finish = stats.last("game_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(std::get<std::string>(finish->params.at("stage")), "7");
    EXPECT_EQ(std::get<std::int64_t>(finish->params.at("stars")), 12);
    EXPECT_DOUBLE_EQ(std::get<double>(finish->params.at("time")), 31.5);
    EXPECT_FALSE(stats.last("game_no_lives")->withParams);
    EXPECT_EQ(stats.last("prop_obtain"), nullptr);
}

TEST(RecordingAdManager, AShownVideoAnswersOnceWhenClosed) {
    game::RecordingAdManager ads;
    std::vector<bool> answers;
    ads.ShowReward(
        "revive", [&](bool earned) { answers.push_back(earned); }, "default");
    EXPECT_TRUE(ads.rewardShowing());
    EXPECT_TRUE(ads.finishReward(true));
    EXPECT_FALSE(ads.finishReward(false));
    EXPECT_EQ(answers, std::vector<bool>{true});

    // Without a ready video nothing shows and the callback never runs.
    ads.rewardReady = false;
    ads.ShowReward(
        "lives", [&](bool earned) { answers.push_back(earned); }, "default");
    EXPECT_FALSE(ads.finishReward(true));
    EXPECT_EQ(answers.size(), 1u);
}

TEST(RecordingAdManager, RemovedAdsStopInterstitialsAndBanners) {
    game::RecordingAdManager ads;
    EXPECT_TRUE(ads.IsInterReady("game_start", "default"));
    ads.RemoveAds();
    EXPECT_FALSE(ads.IsInterReady("game_start", "default"));
    ads.ShowBanner();
    EXPECT_FALSE(ads.bannerShown);
    EXPECT_TRUE(ads.IsRewardReady("mute", "default"));
}

TEST(RecordingStore, PurchasesEndAsTheTestSays) {
    game::RecordingStore store;
    store.addProduct("remove_ads", "$2.99");
    std::vector<std::string> completed, failed;
    store.onPurchaseCompleted = [&](const game::StoreTransaction& t) {
        completed.push_back(t.id + " " + t.productName);
    };
    store.onPurchaseFailed = [&](const game::StoreTransaction& t) { failed.push_back(t.id); };

    EXPECT_EQ(store.purchase("remove_ads"), "t1");
    store.failPurchase("remove_ads");
    EXPECT_FALSE(store.isOwned("remove_ads"));
    EXPECT_EQ(store.purchase("remove_ads"), "t2");
    store.completePurchase("remove_ads");
    EXPECT_TRUE(store.isOwned("remove_ads"));
    EXPECT_EQ(store.unfinishedTransactions(), std::vector<std::string>{"t2"});
    store.finishTransaction("t2");
    EXPECT_TRUE(store.unfinishedTransactions().empty());
    EXPECT_EQ(completed, std::vector<std::string>{"t2 remove_ads"});
    EXPECT_EQ(failed, std::vector<std::string>{"t1"});
    EXPECT_EQ(store.priceText("remove_ads"), "$2.99");
    EXPECT_EQ(store.findProduct("coins_1"), nullptr);
}
