#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/level/BoosterButtons.h"
#include "screens/level/PlayPageFixture.h"
#include "screens/popup/PopWindow.h"

using game::ApplicationModel;
using game::testing::PlayPageFixture;

namespace {

class BoosterFixture : public PlayPageFixture {
public:
    void click(std::string_view path) {
        engine::Node* node = root->find(path);
        ASSERT_NE(node, nullptr) << path;
        node->getComponent<engine::Button>()->click();
    }
    void clickInPopup(std::string_view path) { click("booster buy/content/" + std::string(path)); }
    bool popupOpen() const { return page->morePropWindow->node()->activeSelf(); }
};

}  // namespace

TEST_F(BoosterFixture, LockedUntilTheirLevel) {
    struct Case {
        int level;
        bool hintLocked, undoLocked;
    } cases[] = {{1, true, true},  {4, true, true},    {5, false, true},
                 {9, false, true}, {10, false, false}, {30, false, false}};
    for (const Case& c : cases) {
        ApplicationModel::setCurrLevel(c.level);
        page->Show(100);
        EXPECT_EQ(active("boosters/hint btn/locked"), c.hintLocked) << c.level;
        EXPECT_EQ(active("boosters/hint btn/unlocked"), !c.hintLocked) << c.level;
        EXPECT_EQ(active("boosters/undo btn/locked"), c.undoLocked) << c.level;
        EXPECT_EQ(active("boosters/undo btn/unlocked"), !c.undoLocked) << c.level;
        EXPECT_EQ(text("boosters/hint btn/locked/agebg"), "Level 5");
        EXPECT_EQ(text("boosters/undo btn/locked/agebg"), "Level 10");
        // A locked button ignores taps.
        click("boosters/hint btn");
        EXPECT_EQ(hints, c.hintLocked ? 0 : 1) << c.level;
        hints = 0;
    }
}

// A tap on a locked booster shakes it and names its unlock level over it for a
// moment; it does nothing else, and a second tap mid-shake leaves it in place.
TEST_F(BoosterFixture, ALockedTapSaysWhenTheBoosterUnlocks) {
    struct Case {
        const char* button;
        int level;
        const char* tip;
    } cases[] = {{"boosters/hint btn", 4, "Hint unlocks at level 5"},
                 {"boosters/undo btn", 9, "Undo unlocks at level 10"}};
    for (const Case& c : cases) {
        ApplicationModel::setCurrLevel(c.level);
        page->Show(100);
        engine::Node* button = root->find(c.button);
        const glm::vec3 rest = button->localPosition();
        EXPECT_FALSE(active("boosters/locked tip")) << c.button;
        click(c.button);
        EXPECT_TRUE(active("boosters/locked tip")) << c.button;
        EXPECT_EQ(text("boosters/locked tip/text"), c.tip);
        run(0.05);
        EXPECT_GT(std::abs(button->localPosition().x - rest.x), 2.0f) << c.button;
        click(c.button);
        run(0.55);
        EXPECT_LT(glm::distance(button->localPosition(), rest), 1e-3f) << c.button;
        EXPECT_TRUE(active("boosters/locked tip")) << c.button;
        run(1.1);
        EXPECT_FALSE(active("boosters/locked tip")) << c.button;
        EXPECT_EQ(hints + undos, 0) << c.button;
        EXPECT_FALSE(popupOpen()) << c.button;
    }
}

TEST_F(BoosterFixture, HintUsesTheBoardAndLogs) {
    ApplicationModel::setCurrLevel(5);
    page->Show(100);
    EXPECT_EQ(text("boosters/hint btn/unlocked/prop count"), "5");
    EXPECT_FALSE(active("boosters/hint btn/prop lack"));
    click("boosters/hint btn");
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(text("boosters/hint btn/unlocked/prop count"), "4");
    const auto* use = stats.last("game_prop_use");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(std::get<std::string>(use->params.at("stage")), "5");
    EXPECT_EQ(std::get<std::string>(use->params.at("name")), "hint");

    // Not while the board is busy, nor while the hint is switched off.
    boardBusy = true;
    click("boosters/hint btn");
    boardBusy = false;
    page->SetHintState(false);
    EXPECT_TRUE(active("boosters/hint btn/unlocked/prop icon_off"));
    click("boosters/hint btn");
    EXPECT_EQ(hints, 1);
}

TEST_F(BoosterFixture, UndoIsGreyedUntilACubeIsTapped) {
    ApplicationModel::setCurrLevel(10);
    page->Show(100);
    EXPECT_TRUE(active("boosters/undo btn/unlocked/prop icon_off"));
    EXPECT_FALSE(active("boosters/hint btn/unlocked/prop icon_off"));
    click("boosters/undo btn");
    EXPECT_EQ(undos, 0);
    EXPECT_EQ(ApplicationModel::undoCount(), 5);

    page->SetUndoState(true);
    EXPECT_FALSE(active("boosters/undo btn/unlocked/prop icon_off"));
    click("boosters/undo btn");
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(ApplicationModel::undoCount(), 4);
    EXPECT_EQ(text("boosters/undo btn/unlocked/prop count"), "4");
    EXPECT_EQ(std::get<std::string>(stats.last("game_prop_use")->params.at("name")), "undo");
}

TEST_F(BoosterFixture, NoneLeftOffersThreeForCoins) {
    ApplicationModel::setCurrLevel(6);
    ApplicationModel::setHintCount(0);
    ApplicationModel::setCoinCnt(200);
    page->Show(100);
    page->CalcuCombo();
    EXPECT_EQ(text("boosters/hint btn/unlocked/prop count"), "+");
    EXPECT_TRUE(active("boosters/hint btn/prop lack"));

    click("boosters/hint btn");
    EXPECT_EQ(hints, 0);
    EXPECT_TRUE(popupOpen());
    EXPECT_FALSE(page->isClockRunning());
    EXPECT_FALSE(tweens.isTweening("comboAni"));
    EXPECT_EQ(text("booster buy/content/title/booster name"), "Hint");
    EXPECT_EQ(text("booster buy/content/buy btn/price"), "90");
    EXPECT_EQ(text("booster buy/content/white/icon/prop desp"), "Collects a pair");
    EXPECT_EQ(root->find("booster buy/content/white/icon/booster icon")
                  ->getComponent<engine::Image>()
                  ->icon,
              "hint");
    // Time and combo stay frozen while the pop-up is open.
    run(5);
    EXPECT_EQ(page->currComboNum, 2);
    const int clockBefore = page->levelTime;

    clickInPopup("buy btn");
    EXPECT_EQ(ApplicationModel::CoinCnt(), 110);
    EXPECT_EQ(ApplicationModel::hintCount(), 3);
    EXPECT_TRUE(page->isClockRunning());
    EXPECT_TRUE(tweens.isTweening("comboAni"));
    EXPECT_EQ(page->levelTime, clockBefore - 1);
    EXPECT_EQ(text("boosters/hint btn/unlocked/prop count"), "3");
    const auto* spent = stats.last("consume_coin");
    ASSERT_NE(spent, nullptr);
    EXPECT_EQ(std::get<std::string>(spent->params.at("product_type")), "hint");
    EXPECT_EQ(std::get<std::int64_t>(spent->params.at("coin_num")), 90);
    const auto* obtained = stats.last("prop_obtain");
    ASSERT_NE(obtained, nullptr);
    EXPECT_EQ(std::get<std::string>(obtained->params.at("origin")), "coins");
    EXPECT_EQ(std::get<std::int64_t>(obtained->params.at("count")), 3);

    // A second tap in the same opening grants nothing more.
    clickInPopup("buy btn");
    EXPECT_EQ(ApplicationModel::CoinCnt(), 110);
    EXPECT_EQ(ApplicationModel::hintCount(), 3);
    run(1);
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(calls.has("openShop"));
}

TEST_F(BoosterFixture, ShortOfCoinsOpensTheShopAndChangesNothing) {
    ApplicationModel::setCurrLevel(12);
    ApplicationModel::setUndoCount(0);
    ApplicationModel::setCoinCnt(89);
    page->Show(100);
    page->SetUndoState(true);
    click("boosters/undo btn");
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(text("booster buy/content/title/booster name"), "undo");
    EXPECT_EQ(text("booster buy/content/white/icon/prop desp"), "Undo the last cube");

    clickInPopup("buy btn");
    EXPECT_EQ(std::count(calls.entries.begin(), calls.entries.end(), "openShop"), 1);
    EXPECT_EQ(ApplicationModel::CoinCnt(), 89);
    EXPECT_EQ(ApplicationModel::undoCount(), 0);
    EXPECT_FALSE(page->isClockRunning());
    run(1);
    EXPECT_TRUE(popupOpen());

    // With the coins topped up, the same opening can still buy.
    ApplicationModel::setCoinCnt(90);
    clickInPopup("buy btn");
    EXPECT_EQ(ApplicationModel::CoinCnt(), 0);
    EXPECT_EQ(ApplicationModel::undoCount(), 3);
    EXPECT_EQ(undos, 0);
}

TEST_F(BoosterFixture, ClosingResumesTheLevel) {
    ApplicationModel::setCurrLevel(6);
    ApplicationModel::setHintCount(0);
    page->Show(100);
    click("boosters/hint btn");
    run(1);
    clickInPopup("close btn");
    EXPECT_TRUE(page->isClockRunning());
    run(1);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(ApplicationModel::hintCount(), 0);

    // The next opening is wired afresh: one buy, one grant.
    ApplicationModel::setCoinCnt(500);
    click("boosters/hint btn");
    clickInPopup("buy btn");
    clickInPopup("buy btn");
    EXPECT_EQ(ApplicationModel::hintCount(), 3);
    EXPECT_EQ(ApplicationModel::CoinCnt(), 410);
}

TEST_F(BoosterFixture, TimeOutClosesThePopupAtOnce) {
    ApplicationModel::setCurrLevel(6);
    ApplicationModel::setHintCount(0);
    page->Show(100);
    click("boosters/hint btn");
    pauseWindow->setActive(true);
    page->CloseOpenedPopWindow();
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(pauseWindow->activeSelf());
}
