#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "doubles/RecordingStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/Text.h"
#include "screens/ScreenDoubles.h"
#include "screens/common/FlyCoinEffectManager.h"
#include "screens/common/UIUtils.h"
#include "screens/home/CoinAward.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/ShopPage.h"
#include "services/IAPManager.h"
#include "services/PurchaseLedger.h"

using namespace game;

namespace {

constexpr const char* Content = "Scroll View/content/";
constexpr const char* FreeBtn = "Scroll View/content/free coins/free btn";
constexpr const char* VideoBtn = "Scroll View/content/video coins/video btn";

// The shop on the home fixture's clock, with coins that really fly (and are
// stored at once, their bursts played where they land), the board granting
// every purchase it is asked for, a store that knows two prices and the
// purchase manager over it.
struct ShopFixture : game::testing::HomeFixture {
    game::testing::CallLog calls;
    game::testing::RecordingBoard board{calls};
    PurchaseLedger ledger{store};
    IAPManager purchases{storePackage, ledger, ads};
    FlyCoinEffectManager bursts{*canvas.createChild("effects")};
    // Ads gone, the home page closes the gap the button leaves.
    game::testing::BareHomePage home{*this};
    engine::Node* root = nullptr;
    std::unique_ptr<CoinAward> coins;
    std::unique_ptr<ShopPage> shop;

    ShopFixture() {
        storePackage.addProduct("150 Coins", "$0.99");
        storePackage.addProduct("Legendary Bundle", "$79.99");
        board.purchaseGranted = true;
        coins = std::make_unique<CoinAward>(coinCounters, tweens, random,
                                            UIUtils::layoutTemplate("layouts/fly_coin.json"));
        root = engine::LayoutLoader::load(ShopPage::LayoutPath, canvas);
        shop = std::make_unique<ShopPage>(*root, tweens, routines, clock, coinCounters);
    }
    ~ShopFixture() override { shop.reset(); }

    std::string text(const std::string& path) const {
        engine::Node* node = root->find(path);
        auto* label = node ? node->getComponent<engine::Text>() : nullptr;
        return label ? label->text : "(no text at " + path + ")";
    }
    bool shows(const std::string& path) const {
        engine::Node* node = root->find(path);
        return node && node->activeInHierarchy();
    }
    void click(const std::string& path) {
        engine::Node* node = root->find(path);
        ASSERT_TRUE(node && node->activeInHierarchy()) << path;
        node->getComponent<engine::Button>()->click();
    }
    bool green(const std::string& path) const {
        auto* panel = root->find(path)->getComponent<engine::RoundedPanel>();
        return panel->color.g > 0.75f && panel->color.r < 0.5f;
    }
    // The special-bundle panel on show, 0 for none.
    int bundleShown() const {
        int shown = 0;
        for (int k = 1; k <= 4; ++k)
            if (shows(std::string(Content) + "special bundles/special bundle " + std::to_string(k)))
                shown = shown ? -1 : k;
        return shown;
    }
    // The clock jumps by each move in turn, the shop opened and closed after
    // each; the shop is left open after the last.
    void openAfterEachMove(const std::vector<std::int64_t>& moves) {
        for (std::int64_t move : moves) {
            shop->Hide();
            clock.setLocal(clock.localNow().addSeconds(move));
            shop->Show();
        }
        shop->Hide();
        shop->Show();
    }
    std::string bundleTime(int k) const {
        return text(std::string(Content) + "special bundles/special bundle " + std::to_string(k) +
                    "/time limited/count down");
    }
};

TEST_F(ShopFixture, FreeCoinsEverySixHours) {
    struct Case {
        std::optional<int> takenAgo;  // none: never taken
        const char* atOpen;
        bool canTake;
        int wait;
        const char* later;
    } cases[] = {
        {std::nullopt, "Free", true, 3, "Free"},
        {0, "06:00:00", false, 3, "05:59:57"},
        {3600, "05:00:00", false, 1, "04:59:59"},
        {21599, "00:00:01", false, 2, "Free"},
        {21600, "Free", true, 1, "Free"},
        {400000, "Free", true, 1, "Free"},
        // Taken, then the clock went back an hour or a day: six hours from now.
        {-3600, "06:00:00", false, 3, "05:59:57"},
        {-86400, "06:00:00", false, 3, "05:59:57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.takenAgo ? std::to_string(*c.takenAgo) + " s ago" : "never taken");
        if (c.takenAgo)
            stampAgo(GameConstant::LastFreeCoinTimeStamp, *c.takenAgo);
        else
            store.deleteKey(GameConstant::LastFreeCoinTimeStamp);
        shop->Show();
        EXPECT_EQ(text(std::string(FreeBtn) + "/text"), c.atOpen);
        EXPECT_EQ(shop->canGetFree, c.canTake);
        EXPECT_EQ(green(FreeBtn), c.canTake);
        seconds(c.wait);
        EXPECT_EQ(text(std::string(FreeBtn) + "/text"), c.later);
        // Counted out while open: free to take, the button turns green at the next refresh.
        EXPECT_EQ(shop->canGetFree, std::string(c.later) == "Free");
        shop->Hide();
    }
}

TEST_F(ShopFixture, TakingFreeCoinsStoresTwentyAndStartsSixHours) {
    ApplicationModel::setCoinCnt(100);
    shop->Show();
    click(FreeBtn);
    click(FreeBtn);
    EXPECT_EQ(ApplicationModel::CoinCnt(), 120);
    EXPECT_EQ(stamp(GameConstant::LastFreeCoinTimeStamp), clock.localNow().addSeconds(0));
    EXPECT_EQ(text(std::string(FreeBtn) + "/text"), "06:00:00");
    EXPECT_FALSE(green(FreeBtn));
    framesFor(2.0f);
    const auto* obtained = statistics.last(GameConstant::CoinObtain);
    ASSERT_TRUE(obtained);
    EXPECT_EQ(std::get<std::string>(obtained->params.at("product_type")), "shop_free");
}

// Free coins taken at 10:00, then the clock moves between openings of the
// shop: a clock behind the claim waits six hours from where it went back, and
// one put right again finds the claim where it was, never free again early.
TEST_F(ShopFixture, MovingTheClockBackAndForthGivesNoFreeCoinsEarly) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> moves;  // seconds, the shop opened after each
        const char* shown;
        bool canTake;
    } cases[] = {
        {"back an hour", {-3600}, "06:00:00", false},
        {"back a day, then forward a day", {-86400, 86400}, "06:00:00", false},
        {"back an hour, put right, an hour on", {-3600, 3600, 3600}, "05:00:00", false},
        {"back a day, six hours there", {-86400, 21600}, "Free", true},
        {"back to 2020", {-200'000'000}, "06:00:00", false},
        {"far future", {3'000'000'000}, "Free", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.setLocal(engine::DateTime::fromFields(2026, 5, 4, 10, 0, 0));
        stampAgo(GameConstant::LastFreeCoinTimeStamp, 0);
        openAfterEachMove(c.moves);
        EXPECT_EQ(text(std::string(FreeBtn) + "/text"), c.shown);
        EXPECT_EQ(shop->canGetFree, c.canTake);
        shop->Hide();
    }
}

TEST_F(ShopFixture, TenVideosADayThenACountdownToMidnight) {
    struct Case {
        int watched;
        int hour, minute, second;
        bool counting;
        const char* shown;  // times left, or the countdown
    } cases[] = {
        {0, 10, 0, 0, false, "10"},         {9, 10, 0, 0, false, "1"},
        {10, 10, 0, 0, true, "13:59:59"},   {12, 10, 0, 0, true, "13:59:59"},
        {10, 23, 59, 59, true, "00:00:00"}, {10, 0, 0, 0, true, "23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.watched) + " watched at " + std::to_string(c.hour) + ":" +
                     std::to_string(c.minute));
        clock.setLocal(engine::DateTime::fromFields(2026, 5, 4, c.hour, c.minute, c.second));
        shop->todayAddOneFreeVedio(c.watched);
        shop->Show();
        EXPECT_EQ(shows(std::string(VideoBtn) + "/count down"), c.counting);
        EXPECT_EQ(shows(std::string(VideoBtn) + "/times"), !c.counting);
        EXPECT_EQ(green(VideoBtn), !c.counting);
        EXPECT_EQ(
            text(std::string(VideoBtn) + (c.counting ? "/count down/time" : "/times/left times")),
            c.shown);
        shop->Hide();
    }
    // The last second of the day runs out: "Free", and tomorrow's key starts at ten.
    clock.setLocal(engine::DateTime::fromFields(2026, 5, 4, 23, 59, 59));
    shop->todayAddOneFreeVedio(10);
    EXPECT_EQ(shop->todayVideoKey(), "today_free_vedio_times_202654");
    shop->Show();
    seconds(2);
    EXPECT_EQ(text(std::string(VideoBtn) + "/count down/time"), "Free");
    EXPECT_EQ(shop->todayVideoKey(), "today_free_vedio_times_202655");
    shop->Show();
    EXPECT_EQ(text(std::string(VideoBtn) + "/times/left times"), "10");
}

// Ten videos watched on 4 May at 10:00, then the clock moves: going back to
// yesterday does not bring yesterday's ten back, and a day lived on a clock
// left behind is a new day.
TEST_F(ShopFixture, AClockMovedBackKeepsTodaysVideosUsed) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> moves;  // seconds, the shop opened after each
        bool counting;
    } cases[] = {
        {"back a day", {-86400}, true},
        {"back a day, then forward a day", {-86400, 86400}, true},
        {"back eleven hours, two hours there", {-11 * 3600, 2 * 3600}, true},
        {"back a week, a day there", {-7 * 86400, 86400}, false},
        {"tomorrow", {86400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        clock.setLocal(engine::DateTime::fromFields(2026, 5, 4, 10, 0, 0));
        shop->todayAddOneFreeVedio(10);
        openAfterEachMove(c.moves);
        EXPECT_EQ(shows(std::string(VideoBtn) + "/count down"), c.counting);
        EXPECT_EQ(shop->getTodayFreeVedioTimesConsumed(), c.counting ? 10 : 0);
        shop->Hide();
    }
}

TEST_F(ShopFixture, AVideoEarnsTenCoinsAndCountsOnceEvenTappedTwice) {
    ApplicationModel::setCoinCnt(100);
    shop->todayAddOneFreeVedio(9);
    shop->Show();
    click(VideoBtn);
    click(VideoBtn);
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "ShowReward store_coins"), 1);
    ASSERT_TRUE(ads.finishReward(true));
    EXPECT_EQ(ApplicationModel::CoinCnt(), 110);
    EXPECT_EQ(shop->getTodayFreeVedioTimesConsumed(), 10);
    EXPECT_TRUE(shows(std::string(VideoBtn) + "/count down"));
    // The tenth is the last: no more videos today.
    ads.calls.clear();
    click(VideoBtn);
    EXPECT_FALSE(ads.rewardShowing());

    // A video skipped earns nothing and does not count.
    shop->todayAddOneFreeVedio(3);
    shop->Show();
    click(VideoBtn);
    ASSERT_TRUE(ads.finishReward(false));
    EXPECT_EQ(ApplicationModel::CoinCnt(), 110);
    EXPECT_EQ(shop->getTodayFreeVedioTimesConsumed(), 3);
}

TEST_F(ShopFixture, TheSpecialBundleChangesEveryFortyEightHours) {
    struct Case {
        std::optional<int> startedAgo;  // none: first opening ever
        int order;                      // stored order, 0: none
        int shown;
        const char* time;
        bool stampIsNow;
    } cases[] = {
        {std::nullopt, 0, 1, "48:00:00", true},
        {100, 4, 4, "47:58:20", false},
        {172799, 2, 2, "00:00:01", false},
        {172800, 2, 3, "48:00:00", true},
        {172800, 4, 1, "48:00:00", true},
        {7 * 86400, 3, 4, "48:00:00", true},
        // The clock went back behind the start: 48 hours from here, same bundle.
        {-3600, 2, 2, "48:00:00", false},
        {-86400, 3, 3, "48:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.startedAgo ? std::to_string(*c.startedAgo) : std::string("never")) +
                     " s, order " + std::to_string(c.order));
        if (c.startedAgo)
            stampAgo(GameConstant::LastBundleStartStamp, *c.startedAgo);
        else
            store.deleteKey(GameConstant::LastBundleStartStamp);
        if (c.order)
            store.setInt(GameConstant::todayBundleOrder, c.order);
        else
            store.deleteKey(GameConstant::todayBundleOrder);
        engine::DateTime before =
            stamp(GameConstant::LastBundleStartStamp).value_or(clock.localNow());
        shop->Show();
        EXPECT_EQ(bundleShown(), c.shown);
        EXPECT_EQ(bundleTime(c.shown), c.time);
        EXPECT_EQ(store.getInt(GameConstant::todayBundleOrder, 0), c.shown);
        EXPECT_EQ(stamp(GameConstant::LastBundleStartStamp),
                  c.stampIsNow ? clock.localNow().addSeconds(0) : before);
        shop->Hide();
    }
}

TEST_F(ShopFixture, ABundleWindowEndingWhileOpenShowsTheNextOne) {
    stampAgo(GameConstant::LastBundleStartStamp, 172798);
    store.setInt(GameConstant::todayBundleOrder, 4);
    shop->Show();
    EXPECT_EQ(bundleTime(4), "00:00:02");
    seconds(1);
    EXPECT_EQ(bundleShown(), 4);
    EXPECT_EQ(bundleTime(4), "00:00:01");
    // The step that reaches zero shows the next panel at once; after 4 comes 1.
    seconds(1);
    EXPECT_EQ(bundleShown(), 1);
    EXPECT_EQ(bundleTime(1), "48:00:00");
    EXPECT_EQ(store.getInt(GameConstant::todayBundleOrder, 0), 1);
    seconds(1);
    EXPECT_EQ(bundleTime(1), "47:59:59");
}

// Each paid button sells its product, and its success step credits what the
// product's table says: coins into the shop's balance, boosters, unlimited lives.
TEST_F(ShopFixture, EveryPaidButtonSellsItsProductAndCreditsItsTable) {
    struct Case {
        const char* button;
        const char* product;
        int coins, hints, undos, hours;
        bool removesAds;
    } cases[] = {
        {"special bundles/special bundle 1", "Special Offer1", 200, 0, 0, 0, true},
        {"special bundles/special bundle 2", "Special Offer2", 1000, 20, 20, 12, false},
        {"special bundles/special bundle 3", "Special Offer3", 200, 10, 10, 1, false},
        {"special bundles/special bundle 4", "Special Offer4", 100, 2, 2, 1, false},
        {"bundles/master bundle", "Master Bundle", 500, 10, 10, 0, false},
        {"bundles/super bundle", "Super Bundle", 1000, 20, 20, 0, false},
        {"bundles/mega bundle", "Mega Bundle", 2000, 40, 40, 6, false},
        {"bundles/giant bundle", "Giant Bundle", 4000, 80, 80, 12, false},
        {"bundles/legendary bundle", "Legendary Bundle", 8000, 160, 160, 24, false},
        {"coin packs/150 coins", "150 Coins", 150, 0, 0, 0, false},
        {"coin packs/500 coins", "500 Coins", 500, 0, 0, 0, false},
        {"coin packs/1000 coins", "1000 Coins", 1000, 0, 0, 0, false},
        {"remove ads", "Remove Ads", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        ads.adRemoved = false;
        ApplicationModel::setCoinCnt(100);
        ApplicationModel::setHintCount(1);
        ApplicationModel::setUndoCount(2);
        store.deleteKey(GameConstant::UnlimitLifesEndDate);
        calls.entries.clear();
        // The panel of a special bundle shows when its window is on.
        std::string panel = c.button;
        if (panel.rfind("special bundles/special bundle ", 0) == 0) {
            stampAgo(GameConstant::LastBundleStartStamp, 10);
            store.setInt(GameConstant::todayBundleOrder, panel.back() - '0');
        }
        shop->Show();
        click(std::string(Content) + c.button + "/buy btn");
        EXPECT_EQ(calls.entries, std::vector<std::string>{std::string("Purchase ") + c.product});
        EXPECT_EQ(ApplicationModel::CoinCnt(), 100 + c.coins);
        EXPECT_EQ(ApplicationModel::hintCount(), 1 + c.hints);
        EXPECT_EQ(ApplicationModel::undoCount(), 2 + c.undos);
        EXPECT_NEAR(ApplicationModel::GetUnlimitTimeLeftSeconds(), c.hours * 3600, 1);
        EXPECT_EQ(ads.adRemoved, c.removesAds);
        framesFor(2.5f);
        shop->Hide();
    }
}

TEST_F(ShopFixture, PricesComeFromTheStoreAndRemoveAdsGoesOnceBought) {
    shop->Show();
    EXPECT_EQ(text(std::string(Content) + "coin packs/150 coins/buy btn/price"), "$0.99");
    EXPECT_EQ(text(std::string(Content) + "bundles/legendary bundle/buy btn/price"), "$79.99");
    // A product the store does not list has no price to show.
    EXPECT_EQ(text(std::string(Content) + "bundles/master bundle/buy btn/price"), "-");
    EXPECT_TRUE(shows(std::string(Content) + "remove ads"));
    click(std::string(Content) + "remove ads/buy btn");
    EXPECT_FALSE(shows(std::string(Content) + "remove ads"));
    shop->Hide();
    shop->Show();
    EXPECT_FALSE(shows(std::string(Content) + "remove ads"));
}

TEST_F(ShopFixture, TheBannerStaysHiddenWhileTheShopIsOpen) {
    ads.bannerShown = true;
    shop->Show();
    frame();
    EXPECT_FALSE(ads.bannerShown);
    ads.bannerShown = true;
    frame();
    EXPECT_FALSE(ads.bannerShown);
    click("top bar/close btn");
    EXPECT_FALSE(shop->isShowing());
    EXPECT_TRUE(ads.bannerShown);
    frame();
    EXPECT_TRUE(ads.bannerShown);
}

}  // namespace
