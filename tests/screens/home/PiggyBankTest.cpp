#include <gtest/gtest.h>

#include "screens/home/EconomyFixture.h"
#include "screens/home/HomeStandIns.h"
#include "screens/home/PiggyBankPage.h"

using namespace game;

namespace {

struct PiggyFixture : game::testing::EconomyFixture {
    engine::Node* home = layout("layouts/home.json");
    engine::Node* button = home->find("left/piggyBank");
    engine::Node* window = layout("layouts/piggy_page.json");
    PiggyBankPage piggy{*window, *button, services};
    // Refreshed once a bought bank is stored, among neighbours that do nothing.
    game::testing::QuietChests chests{tweens};
    game::testing::BoughtOffer offer{clock};
    game::testing::BareHomePage homePage{*this};

    void showWith(int coins) {
        ApplicationModel::setCurrPiggyNum(coins);
        piggy.Show();
        framesFor(0.5f);
    }
    int pigShown() {
        for (int k = 1; k <= 3; ++k)
            if (shown(window, "content/pigs/pig" + std::to_string(k))) return k;
        return 0;
    }
};

TEST_F(PiggyFixture, TheButtonShowsHowFullTheBankIs) {
    struct Case {
        int level, coins;
        bool visible, empty, fill, full;
    };
    for (Case c :
         {Case{5, 300, false, false, false, false}, Case{6, 0, true, true, false, false},
          Case{6, 250, true, false, true, false}, Case{9, 600, true, false, false, true}}) {
        ApplicationModel::setCurrLevel(c.level);
        ApplicationModel::setCurrPiggyNum(c.coins);
        piggy.SetState();
        EXPECT_EQ(button->activeSelf(), c.visible) << c.coins;
        if (!c.visible) continue;
        EXPECT_EQ(shown(button, "state/empty"), c.empty) << c.coins;
        EXPECT_EQ(shown(button, "state/fill"), c.fill) << c.coins;
        EXPECT_EQ(shown(button, "state/full"), c.full) << c.coins;
        EXPECT_EQ(shown(button, "piggy full"), c.full) << c.coins;
        EXPECT_EQ(shown(button, "piggy"), !c.full) << c.coins;
    }
    ApplicationModel::setCurrPiggyNum(250);
    piggy.SetState();
    EXPECT_EQ(text(button, "state/fill/count"), "250");
}

// Below 300 coins buying is not possible yet: a hint shows for two seconds,
// and a second tap starts the two seconds again.
TEST_F(PiggyFixture, BelowThreeHundredTheBuyButtonOnlyHints) {
    showWith(299);
    EXPECT_EQ(pigShown(), 1);
    EXPECT_TRUE(shown(window, "content/purchase btn/gray"));
    EXPECT_FALSE(shown(window, "content/purchase btn/green"));
    EXPECT_EQ(text(window, "content/desp"),
              "Collect at least 300 coins to the Piggy Bank\nto buy it at a great deal!");
    EXPECT_EQ(text(window, "content/coins/count"), "299");
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "pig hh"), 1);

    click(window, "content/purchase btn");
    EXPECT_TRUE(shown(window, "content/tips"));
    framesFor(1.5f);
    click(window, "content/purchase btn");
    framesFor(1.5f);
    EXPECT_TRUE(shown(window, "content/tips"));
    framesFor(0.6f);
    EXPECT_FALSE(shown(window, "content/tips"));
    EXPECT_EQ(purchases("Piggy Bank"), 0);
}

TEST_F(PiggyFixture, FromThreeHundredABoughtBankFliesItsCoinsOnceAndEmpties) {
    showWith(300);
    EXPECT_EQ(pigShown(), 2);
    EXPECT_TRUE(shown(window, "content/purchase btn/green"));
    EXPECT_EQ(text(window, "content/desp"),
              "Break Piggy Bank to claim coins or collect\nmore coins for better deal!");
    board.purchaseGranted = true;
    click(window, "content/purchase btn");
    click(window, "content/purchase btn");
    EXPECT_EQ(purchases("Piggy Bank"), 1);
    EXPECT_TRUE(calls.has("AddCoins 300 purchase_piggy"));
    EXPECT_EQ(ApplicationModel::currPiggyNum(), 0);
    EXPECT_EQ(text(window, "content/coins/count"), "0");
    EXPECT_EQ(pigShown(), 1);
}

TEST_F(PiggyFixture, AFullBankShowsTheThirdPigWithoutTheBar) {
    showWith(600);
    EXPECT_EQ(pigShown(), 3);
    EXPECT_FALSE(shown(window, "content/progress"));
    EXPECT_EQ(text(window, "content/desp"), "Piggy Bank is full, break it now\nfor best deal!");
    // A double tap on a declined purchase asks the store once.
    click(window, "content/purchase btn");
    click(window, "content/purchase btn");
    EXPECT_EQ(purchases("Piggy Bank"), 1);
    // The next opening may ask again.
    piggy.Hide();
    framesFor(1.5f);
    showWith(600);
    click(window, "content/purchase btn");
    EXPECT_EQ(purchases("Piggy Bank"), 2);
}

TEST_F(PiggyFixture, TheDailyNoticeIsKeptPerDay) {
    EXPECT_FALSE(piggy.todayIsNotified());
    piggy.TodayNotified();
    EXPECT_TRUE(piggy.todayIsNotified());
    EXPECT_EQ(store.getInt("today_notified_piggybank_2026_5_4"), 1);
    clock.setLocal(engine::DateTime::fromFields(2026, 5, 5, 8, 0, 0));
    EXPECT_FALSE(piggy.todayIsNotified());
}

}  // namespace
