#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/level/FailPage.h"
#include "screens/level/LevelScreensFixture.h"
#include "screens/level/RevivePage.h"
#include "screens/popup/PopWindow.h"

using namespace game;
using game::testing::LevelScreensFixture;

namespace {

struct ReviveFixture : LevelScreensFixture {
    engine::Node* pageNode = nullptr;
    RevivePage* page = nullptr;
    FailPage* fail = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        pageNode = canvas->createChild("revive page");
        pageNode->setActive(false);
        page = RevivePage::install(*pageNode, services);
        engine::Node* failWindow = engine::LayoutLoader::load("layouts/fail.json", *canvas);
        failWindow->setActive(false);
        fail = FailPage::install(*failWindow, services);
        ApplicationModel::setCurrLevel(9);
    }

    // The window of the offer on screen now, or nothing.
    std::string openWindow() const {
        for (auto& [name, pop] : page->reviveWindows)
            if (pop->node()->activeInHierarchy()) return name;
        return "";
    }
    PopWindow* window() { return page->reviveWindows.at(openWindow()); }
    void click(const std::string& path) {
        engine::Node* node = window()->FindContentChild(path);
        ASSERT_NE(node, nullptr) << path;
        node->getComponent<engine::Button>()->click();
    }
    int todayCount() const { return prefs.getInt(page->todayKey(), 0); }
};

}  // namespace

TEST_F(ReviveFixture, EveryWindowBuildsFromItsTemplate) {
    engine::LogCapture capture;
    for (const char* name : {"revive_timeout_vediofree", "revive_timeout_no vedio",
                             "revive_spaceout_vediofree", "revive_spaceout_no vedio"}) {
        PopWindow* pop = page->getReviveWindow(name);
        ASSERT_NE(pop, nullptr) << name;
        EXPECT_EQ(page->getReviveWindow(name), pop) << "made once";
        EXPECT_NE(pop->FindContentChild("close btn"), nullptr) << name;
        EXPECT_NE(pop->FindContentChild("consume coins"), nullptr) << name;
        const bool free = std::string(name).ends_with("vediofree");
        EXPECT_EQ(pop->FindContentChild("daily free/loading ads") != nullptr, free) << name;
        EXPECT_EQ(pop->FindContentChild("daily free/daily tip/times") != nullptr, free) << name;
    }
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(ReviveFixture, FreeVideosAreCountedPerDay) {
    EXPECT_EQ(page->todayKey(), "today_free_revive_2026_3_7");
    struct Case {
        int used;
        const char* reason;
        const char* window;
        const char* times;
    };
    const Case cases[] = {
        {0, RevivePage::OutTime, "revive_timeout_vediofree", "3"},
        {2, RevivePage::OutSpace, "revive_spaceout_vediofree", "1"},
        {3, RevivePage::OutTime, "revive_timeout_no vedio", nullptr},
        {3, RevivePage::OutSpace, "revive_spaceout_no vedio", nullptr},
    };
    for (const Case& c : cases) {
        prefs.setInt(page->todayKey(), c.used);
        page->Show(c.reason);
        run(0.3);
        EXPECT_EQ(openWindow(), c.window) << c.used << c.reason;
        if (c.times) {
            EXPECT_EQ(text(window()->contentParent, "daily free/daily tip/times"), c.times);
        }
        window()->node()->setActive(false);
    }

    // The next calendar day starts from nothing.
    clock.setLocal(engine::DateTime::fromFields(2026, 3, 8, 0, 0, 1));
    EXPECT_EQ(page->todayKey(), "today_free_revive_2026_3_8");
    page->Show(RevivePage::OutTime);
    EXPECT_EQ(openWindow(), "revive_timeout_vediofree");
}

TEST_F(ReviveFixture, AnUnknownReasonShowsNothing) {
    page->Show("out of luck");
    EXPECT_EQ(openWindow(), "");
}

TEST_F(ReviveFixture, VideoRevive) {
    page->Show(RevivePage::OutSpace);
    run(0.3);
    engine::Node* waiting = window()->FindContentChild("daily free/loading ads");
    EXPECT_FALSE(waiting->activeSelf());

    // No video ready: the waiting sign shows and nothing else happens.
    ads.rewardReady = false;
    click("daily free");
    EXPECT_TRUE(waiting->activeSelf());
    EXPECT_FALSE(ads.rewardShowing());

    // Closed early: the offer stays and no free revive is counted.
    ads.rewardReady = true;
    click("daily free");
    EXPECT_FALSE(waiting->activeSelf());
    ASSERT_TRUE(ads.rewardShowing());
    EXPECT_EQ(ads.calls.back(), "ShowReward revive");
    const auto* event = stats.last(GameConstant::VedioBtnClick);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->params.at("stage"), EventValue(std::string("9")));
    EXPECT_EQ(event->params.at("name"), EventValue(std::string("revive")));
    ads.finishReward(false);
    run(0.5);
    EXPECT_EQ(openWindow(), "revive_spaceout_vediofree");
    EXPECT_EQ(todayCount(), 0);

    // Watched: counted, the window closes, then the cubes come back and the clock restarts.
    click("daily free");
    ads.finishReward(true);
    EXPECT_EQ(todayCount(), 1);
    run(0.34);
    EXPECT_FALSE(pageNode->activeSelf());
    EXPECT_TRUE(logged("OnRevive_NoSpace"));
    EXPECT_FALSE(play.has("OnContinueTimeCD"));
    run(1.7);
    EXPECT_TRUE(logged("cubes back"));
    EXPECT_FALSE(play.has("OnContinueTimeCD"));
    run(0.5);
    EXPECT_TRUE(play.has("OnContinueTimeCD"));
}

TEST_F(ReviveFixture, CoinRevive) {
    ApplicationModel::setCoinCnt(99);
    page->Show(RevivePage::OutTime);
    run(0.3);
    click("consume coins");
    EXPECT_TRUE(logged("openShop"));
    EXPECT_EQ(ApplicationModel::CoinCnt(), 99);
    run(0.5);
    EXPECT_EQ(openWindow(), "revive_timeout_vediofree");

    ApplicationModel::setCoinCnt(130);
    play.levelTime = -1;
    click("consume coins");
    EXPECT_EQ(ApplicationModel::CoinCnt(), 30);
    const auto* event = stats.last(GameConstant::ConsumeCoin);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->params.at("product_type"), EventValue(std::string("revive")));
    EXPECT_EQ(event->params.at("coin_num"), EventValue(std::int64_t{100}));

    // A minute more: the badge counts in, then the clock restarts at exactly 01:00.
    run(0.34);
    EXPECT_FALSE(pageNode->activeSelf());
    EXPECT_TRUE(play.has("addExtraTime 60"));
    EXPECT_FALSE(play.has("OnContinueTimeCD"));
    run(3.0);
    EXPECT_TRUE(logged("OnRevive_NoTime"));
    EXPECT_EQ(play.levelTime, 60);
    EXPECT_EQ(play.calls.back(), "OnContinueTimeCD");
}

TEST_F(ReviveFixture, ACoinReviveTappedTwiceDuringTheHidePaysOnce) {
    for (const char* reason : {RevivePage::OutTime, RevivePage::OutSpace}) {
        ApplicationModel::setCoinCnt(250);
        page->Show(reason);
        run(0.3);
        click("consume coins");
        click("consume coins");
        run(3);
        EXPECT_EQ(ApplicationModel::CoinCnt(), 150) << reason;
    }
}

TEST_F(ReviveFixture, DecliningOpensTheFailureScreen) {
    setLives(4);
    page->Show(RevivePage::OutSpace);
    run(0.3);
    click("close btn");
    EXPECT_TRUE(played("fail"));
    EXPECT_TRUE(pageNode->activeSelf());
    run(0.34);
    EXPECT_FALSE(pageNode->activeSelf());
    EXPECT_TRUE(fail->node()->activeSelf());
    EXPECT_TRUE(logged("LogFinish fail 9 out space"));
    EXPECT_EQ(ApplicationModel::CurrLifes(), 3);
}
