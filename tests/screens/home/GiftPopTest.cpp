#include <gtest/gtest.h>

#include <vector>

#include "screens/home/EconomyFixture.h"
#include "screens/home/GiftPop.h"
#include "screens/home/HomeStandIns.h"
#include "screens/home/MainPage.h"

using namespace game;

namespace {

struct GiftPopFixture : game::testing::EconomyFixture {
    engine::Node* home = layout("layouts/home.json");
    engine::Node* window = layout("layouts/special_offer.json");
    GiftPop offer{*window, services};
    game::testing::QuietChests chests{tweens};
    game::testing::QuietPiggyBank piggy;
    MainPage page{*home, tweens, routines, clock, coinCounters};
    const engine::DateTime firstStart = clock.localNow();

    std::string entryTime() { return text(home, "left/limitBox/time"); }
    bool entryShown() { return home->find("left/limitBox")->activeSelf(); }
    std::string popUpTime() { return text(window, "content/special offers/time"); }
    std::string price() { return text(window, "content/special offers/purchase/price"); }
    int panelShown() {
        for (int k = 1; k <= 3; ++k)
            if (shown(window, "content/special offers/special offer" + std::to_string(k))) return k;
        return 0;
    }
    int storedOrder() { return store.getInt("special_offer_order", 1); }
};

// The game opened again and again over three weeks: the offer runs 48 hours
// from its stamp; the window that ended (even long ago, while the game was
// closed) moves the rotation on once, and the new offer gets a full window.
TEST_F(GiftPopFixture, OffersRotateEveryFortyEightHoursOverDaysOfClock) {
    page.Start();
    struct Moment {
        std::int64_t secondsSinceFirstStart;
        int order;
        const char* entry;
    };
    const Moment moments[] = {
        {0, 1, "48:00:00"},
        {3600, 1, "47:00:00"},
        {172799, 1, "00:00:01"},
        {172800, 2, "48:00:00"},
        {172800 + 86400, 2, "24:00:00"},
        {172800 + 21 * 86400, 3, "48:00:00"},
        {172800 + 23 * 86400 - 1, 3, "00:00:01"},
        {172800 + 23 * 86400, 1, "48:00:00"},
    };
    for (const Moment& m : moments) {
        clock.setLocal(firstStart.addSeconds(m.secondsSinceFirstStart));
        page.RefreshPage();
        EXPECT_EQ(offer.getSpOfferOrder(), m.order) << m.secondsSinceFirstStart;
        EXPECT_EQ(entryTime(), m.entry) << m.secondsSinceFirstStart;
        EXPECT_TRUE(entryShown());
    }
}

// The offer started at the first start, then the clock moves between openings
// of the home screen: never more than the 48 hours, never hidden as if it
// waited for midnight, and a clock put right again finds the window where it was.
TEST_F(GiftPopFixture, AClockMovedBackNeverShowsMoreThanTheWindow) {
    page.Start();
    struct Case {
        const char* name;
        std::vector<std::int64_t> moves;  // seconds, the home screen refreshed after each
        const char* entry;
    } cases[] = {
        {"back an hour", {-3600}, "48:00:00"},
        {"back a day, then forward a day", {-86400, 86400}, "48:00:00"},
        {"an hour on, back a day", {3600, -86400}, "48:00:00"},
        {"back a day, an hour there", {-86400, 3600}, "47:00:00"},
        {"an hour on, half an hour back", {3600, -1800}, "47:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.setLocal(firstStart);
        offer.RestTimeTo(firstStart);
        for (std::int64_t move : c.moves) {
            clock.setLocal(clock.localNow().addSeconds(move));
            page.RefreshPage();
        }
        EXPECT_TRUE(entryShown());
        EXPECT_EQ(entryTime(), c.entry);
        EXPECT_EQ(offer.getSpOfferOrder(), 1);
    }
}

TEST_F(GiftPopFixture, TheLimitFaceShowsTheOfferOnShowWithItsPriceAndCountdown) {
    offer.Show("limit");
    EXPECT_EQ(panelShown(), 1);
    EXPECT_EQ(price(), "$5.99");
    EXPECT_EQ(offer.face(), "limit");
    EXPECT_FALSE(shown(window, "content/gift unlimit"));
    // The countdown takes over once the window is up, one step a second.
    seconds(3);
    EXPECT_EQ(popUpTime(), "47:59:58");

    // Once ads are gone offer 1 never shows: 2, 3, 2, 3.
    offer.Hide();
    framesFor(1.0f);
    ads.adRemoved = true;
    offer.Show("limit");
    EXPECT_EQ(panelShown(), 2);
    EXPECT_EQ(price(), "$9.99");
    std::vector<int> orders;
    for (int i = 0; i < 4; ++i) {
        offer.OnSpecialOfferOrderAdd(clock.localNow());
        orders.push_back(offer.getSpOfferOrder());
    }
    EXPECT_EQ(orders, (std::vector<int>{3, 2, 3, 2}));
}

// Offer 2 bought at 22:00: everything it brings, the next offer waits for
// midnight and the home entry is hidden until then.
TEST_F(GiftPopFixture, ABoughtOfferCreditsAndTheNextStartsAtMidnight) {
    clock.setLocal(engine::DateTime::fromFields(2026, 5, 4, 22, 0, 0));
    store.setInt("special_offer_order", 2);
    page.Start();
    const int hints = ApplicationModel::hintCount(), undos = ApplicationModel::undoCount();
    board.purchaseGranted = true;
    offer.Show("limit");
    framesFor(0.5f);
    click(window, "content/special offers/purchase");
    EXPECT_TRUE(calls.has("Purchase Special Offer2"));
    EXPECT_TRUE(calls.has("AddCoins 1000 purchase"));
    EXPECT_EQ(ApplicationModel::hintCount(), hints + 20);
    EXPECT_EQ(ApplicationModel::undoCount(), undos + 20);
    EXPECT_NEAR(ApplicationModel::GetUnlimitTimeLeftSeconds(), 12 * 3600, 1);
    EXPECT_EQ(store.getInt("today_purchase_special_2026_5_4"), 1);
    EXPECT_EQ(storedOrder(), 3);
    EXPECT_EQ(stamp("special_offer_timestamp"), engine::DateTime::fromFields(2026, 5, 5));
    framesFor(1.5f);
    EXPECT_FALSE(offer.isShowing());
    EXPECT_FALSE(entryShown());

    clock.setLocal(engine::DateTime::fromFields(2026, 5, 4, 23, 59, 59));
    page.RefreshPage();
    EXPECT_FALSE(entryShown());
    clock.setLocal(engine::DateTime::fromFields(2026, 5, 5));
    page.RefreshPage();
    EXPECT_TRUE(entryShown());
    EXPECT_EQ(entryTime(), "48:00:00");
    EXPECT_EQ(offer.getSpOfferOrder(), 3);
}

// The window ends while the pop-up is open over the home screen: both
// countdowns see it, the rotation moves on once and the face follows at once.
TEST_F(GiftPopFixture, TheCountdownPassingZeroSwitchesTheFaceOnce) {
    DateTimeUtils::writeStamp(store, "special_offer_timestamp",
                              firstStart.addSeconds(-(172800 - 3)));
    page.Start();
    offer.Show("limit");
    framesFor(0.5f);
    EXPECT_EQ(panelShown(), 1);
    seconds(6);
    EXPECT_EQ(storedOrder(), 2);
    EXPECT_EQ(panelShown(), 2);
    EXPECT_EQ(price(), "$9.99");
    EXPECT_EQ(popUpTime().substr(0, 6), "47:59:");
}

TEST_F(GiftPopFixture, TheGiftSellsAnyNumberOfTimesAndLeavesTheRotationAlone) {
    page.Start();
    const engine::DateTime stampBefore = *stamp("special_offer_timestamp");
    const int hints = ApplicationModel::hintCount();
    board.purchaseGranted = true;
    for (int i = 0; i < 2; ++i) {
        offer.Show("unlimit");
        EXPECT_EQ(text(window, "content/title/label"), "A Gift");
        EXPECT_TRUE(shown(window, "content/gift unlimit"));
        EXPECT_FALSE(shown(window, "content/special offers"));
        click(window, "content/gift unlimit/purchase");
        framesFor(1.5f);
        EXPECT_FALSE(offer.isShowing());
    }
    EXPECT_EQ(purchases("Special Offer4"), 2);
    EXPECT_EQ(std::count(calls.entries.begin(), calls.entries.end(), "AddCoins 100 purchase"), 2);
    EXPECT_EQ(ApplicationModel::hintCount(), hints + 4);
    EXPECT_TRUE(ApplicationModel::isInUnlimitLifes());
    EXPECT_EQ(storedOrder(), 1);
    EXPECT_EQ(stamp("special_offer_timestamp"), stampBefore);
}

TEST_F(GiftPopFixture, ADoubleTapBuysOnce) {
    offer.Show("limit");
    click(window, "content/special offers/purchase");
    click(window, "content/special offers/purchase");
    EXPECT_EQ(purchases("Special Offer1"), 1);
    offer.Hide();
    framesFor(1.5f);
    offer.Show("unlimit");
    click(window, "content/gift unlimit/purchase");
    click(window, "content/gift unlimit/purchase");
    EXPECT_EQ(purchases("Special Offer4"), 1);
}

TEST_F(GiftPopFixture, FromLevelSixThePopUpOpensByItselfOnceADay) {
    ApplicationModel::setCurrLevel(6);
    page.Start();
    EXPECT_EQ(offer.face(), "limit");
    EXPECT_EQ(store.getInt("today_notified_special_2026_5_4"), 1);
    offer.Hide();
    framesFor(1.5f);
    page.RefreshPage();
    EXPECT_FALSE(offer.isShowing());
    clock.setLocal(engine::DateTime::fromFields(2026, 5, 5, 9, 0, 0));
    page.RefreshPage();
    EXPECT_TRUE(offer.isShowing());
}

}  // namespace
