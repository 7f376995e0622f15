/*
 * Tests the coin counter, the flights of coin pictures that feed it, the bursts at their landings
 * and the butterflies. Most tests share one canvas fixture, where the stored count changes as an
 * award is made and the text on the counter follows as pictures land. Tests step time themselves,
 * so checks can sit just before and just after a known landing. Five pictures end at 1.5 s, six at
 * 1.6 s and ten at 2.0 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "data/MusicController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/SoundDoubles.h"
#include "screens/common/FlyCoinEffectManager.h"
#include "screens/common/UIUtils.h"
#include "screens/home/ButterFlyController.h"
#include "screens/home/ButterFlyManager.h"
#include "screens/home/CoinAward.h"
#include "screens/home/CoinController.h"
#include "screens/home/HomeFixture.h"

using namespace game;

namespace {

TEST(CoinController, CountTexts) {
    // The short form starts at 9999, not at 10000: 9998 is still written out, while 9999 / 1000 =
    // 9.999 rounds to 10.0K. The last digit is rounded, not cut, so 12350 gives 12.4K. Round
    // values keep their .0, as in 250.0K.
    struct Case {
        int count;
        const char* text;
    } cases[] = {{0, "0"},         {125, "125"},     {9998, "9998"},
                 {9999, "10.0K"},  {10000, "10.0K"}, {12345, "12.3K"},
                 {12350, "12.4K"}, {99949, "99.9K"}, {250000, "250.0K"}};
    for (const Case& c : cases)
        EXPECT_EQ(CoinController::coinText(c.count), c.text) << c.count;
}

// A coin counter with its fly target on a canvas, and the bursts manager.
struct CoinFixture : game::testing::HomeFixture {
    // The fixed seed gives each run the same starting spots, so a failure can be repeated.
    engine::Random random{3};
    engine::Node* counter = nullptr;
    engine::Node* target = nullptr;
    engine::Node* effects = canvas.createChild("effects");
    // Flights are not handed this manager, yet their landing bursts turn up in its pool, so it has
    // to exist before a flight lands.
    FlyCoinEffectManager bursts{*effects};
    NodeTemplate flyCoin = UIUtils::layoutTemplate("layouts/fly_coin.json");

    CoinFixture() {
        engine::Node* bar = canvas.createChild("top bar");
        auto* barRect = bar->addComponent<engine::RectTransform>();
        barRect->anchorMin = barRect->anchorMax = glm::vec2(0.5f, 1.0f);
        barRect->sizeDelta = glm::vec2(1080, 130);
        bar->setLocalPosition({0, -100, 0});
        counter = bar->createChild("coins");
        counter->addComponent<engine::RectTransform>()->sizeDelta = glm::vec2(300, 100);
        counter->createChild("count")->addComponent<engine::Text>();
        target = counter->createChild("coin fly target");
        target->addComponent<engine::RectTransform>()->sizeDelta = glm::vec2(100, 100);
        target->setLocalPosition({-140, 0, 0});
        // The controller is added last, once the count text is in place and 100 coins are stored.
        // Totals written out in the tests start from that 100, such as 600 after an award of 500.
        ApplicationModel::setCoinCnt(100);
        counter->addComponent<CoinController>(coinCounters);
    }
    // The text on screen, which falls behind the stored count during a flight and stays put while
    // the counter is hidden.
    std::string shown() const { return counter->find("count")->getComponent<engine::Text>()->text; }
    // Pictures fly as children of the counter, next to the text and the target, so they are told
    // apart by name.
    int flyingItems() const {
        int n = 0;
        for (int i = 0; i < counter->childCount(); ++i)
            if (counter->child(i)->name() == "fly item") ++n;
        return n;
    }
};

TEST_F(CoinFixture, FlyDiamondSharesSumToTheAmountTheLastCarriesTheRest) {
    // Each share is amount / items in whole numbers and the last picture takes what is left: 7
    // over 5 gives 1 four times, then 7 - 4 = 3. With fewer coins than pictures the early shares
    // are 0, as in 2 over 3, and those landings still call back.
    struct Case {
        int items, amount;
        std::vector<int> steps;
    } cases[] = {
        {5, 7, {1, 1, 1, 1, 3}},
        {5, 200, {40, 40, 40, 40, 40}},
        {10, 1000, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {5, 125, {25, 25, 25, 25, 25}},
        {3, 2, {0, 0, 2}},
        {1, 9, {9}},
    };
    for (const Case& c : cases) {
        std::vector<int> steps;
        int completed = 0;
        UIUtils::FlyDiamond(
            tweens, random, flyCoin, *target, c.items, c.amount,
            [&](int share) { steps.push_back(share); }, [&] { ++completed; });
        EXPECT_EQ(flyingItems(), c.items);
        // Ten pictures need 2.0 s, so 2.5 s sees the largest case through and leaves nothing in
        // the air for the next one.
        framesFor(2.5f);
        EXPECT_EQ(steps, c.steps) << c.items << " items carrying " << c.amount;
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(flyingItems(), 0);
    }
}

TEST_F(CoinFixture, ATemplateThatIsNotAnInterfaceElementCompletesAtOnce) {
    engine::LogCapture log;
    int completed = 0;
    // A plain node has no RectTransform to fly with. The completion must still come, and within
    // the call since no frame is run, or a caller waiting for it would be stuck.
    NodeTemplate bare = [](engine::Node& parent) { return parent.createChild("bare"); };
    UIUtils::FlyDiamond(tweens, random, bare, *target, 5, 50, nullptr, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error, "FlyDiamond: the item template is not a UI element"));
    EXPECT_EQ(canvas.find("bare"), nullptr);
}

TEST_F(CoinFixture, ItemsStartAroundTheCentreAndLandOnTheTarget) {
    UIUtils::FlyDiamond(tweens, random, flyCoin, *target, 5, 50, nullptr, nullptr);
    // No frame has run yet, so these are the starting spots: up to 200 across and 50 up or down
    // from the centre, with 1 unit of slack.
    for (int i = 0; i < counter->childCount(); ++i) {
        engine::Node* item = counter->child(i);
        if (item->name() != "fly item") continue;
        glm::vec2 at = engine::RectTransform::rectOf(*item).center();
        EXPECT_LE(std::abs(at.x), 200.0f + 1.0f);
        EXPECT_LE(std::abs(at.y), 50.0f + 1.0f);
    }
    // The last of five lands 1.5 s in, each with a coin burst where it landed.
    framesFor(1.45f);
    // Landings are 0.1 s apart, so at 1.45 s the fourth picture is down and the fifth is not; at
    // 1.55 s both are.
    EXPECT_EQ(flyingItems(), 1);
    framesFor(0.1f);
    // An empty pool would let the loop below pass without checking anything.
    ASSERT_FALSE(bursts.effectsPool_coins.empty());
    for (engine::Node* burst : bursts.effectsPool_coins)
        EXPECT_LT(
            glm::distance(glm::vec2(burst->localPosition()), glm::vec2(target->localPosition())),
            1e-3f);
    EXPECT_EQ(flyingItems(), 0);
}

// The coins are stored before the flight, so a game closed during it keeps
// them; the counter shows the flight's running count and ends on the stored one.
TEST_F(CoinFixture, AddCoinsStoresAtOnceAndTheCounterTicksWithTheLandings) {
    // lastLanding is 1.0 s plus 0.1 s for each picture, so 6 pictures end at 1.6 s. The cases
    // build on each other: the count starts at 100, is 140 after the first and 3765 after the
    // last, low enough for coinText to write out every digit.
    struct Case {
        int count, pictures;
        float lastLanding;
    } cases[] = {{40, 5, 1.5f},  {125, 5, 1.5f},   {200, 5, 1.5f},
                 {300, 6, 1.6f}, {1000, 10, 2.0f}, {2000, 10, 2.0f}};
    game::testing::RecordingSoundPlayer soundPlayer;
    MusicController::bind(&soundPlayer);
    std::vector<std::string>& sounds = soundPlayer.played;
    CoinAward award(coinCounters, tweens, random, flyCoin);
    for (const Case& c : cases) {
        EXPECT_EQ(CoinAward::picturesFor(c.count), c.pictures) << c.count;
        sounds.clear();
        int before = ApplicationModel::CoinCnt();
        int completed = 0;
        award.AddCoins(c.count, *target, "shop", [&] { ++completed; });
        EXPECT_EQ(flyingItems(), c.pictures);
        EXPECT_EQ(ApplicationModel::CoinCnt(), before + c.count);
        // No frame has run: the coins are already stored, but the counter must not show them
        // before a picture lands.
        EXPECT_EQ(shown(), CoinController::coinText(before));
        // Stops 0.05 s before the last landing, when earlier ones are in, so the shown number must
        // lie strictly between the old and the new count. The 0.1 s run further down crosses that
        // landing and closes the gap.
        framesFor(c.lastLanding - 0.05f);
        EXPECT_EQ(completed, 0) << c.count;
        EXPECT_EQ(ApplicationModel::CoinCnt(), before + c.count);
        int shownNow = coinCounters.shownCoinCount(ApplicationModel::CoinCnt());
        EXPECT_GT(shownNow, before) << c.count;
        EXPECT_LT(shownNow, before + c.count) << c.count;
        EXPECT_EQ(shown(), CoinController::coinText(shownNow));
        framesFor(0.1f);
        EXPECT_EQ(completed, 1) << c.count;
        EXPECT_EQ(ApplicationModel::CoinCnt(), before + c.count);
        EXPECT_EQ(shown(), CoinController::coinText(before + c.count));
        EXPECT_EQ(coinCounters.coinsInFlight(), 0);
        EXPECT_EQ(int(sounds.size()), c.pictures);
        const auto* obtained = statistics.last(GameConstant::CoinObtain);
        ASSERT_TRUE(obtained);
        EXPECT_EQ(std::get<std::string>(obtained->params.at("product_type")), "shop");
        EXPECT_EQ(std::get<std::int64_t>(obtained->params.at("coin_num")), c.count);
    }
    MusicController::bind(nullptr);
}

TEST_F(CoinFixture, AHiddenCounterMissesTheFlightAndCatchesUpWhenShown) {
    CoinAward award(coinCounters, tweens, random, flyCoin);
    award.AddCoins(500, *target, "chest", nullptr);
    // The counter is switched off before the flight is over, and 0.9 + 1.5 = 2.4 s outlasts even
    // ten pictures. Switching it on must bring the text up to date without another frame or
    // landing.
    framesFor(0.9f);
    counter->setActive(false);
    std::string frozen = shown();
    framesFor(1.5f);
    EXPECT_EQ(shown(), frozen);
    counter->setActive(true);
    EXPECT_EQ(shown(), "600");
}

// Two awards at once: each landing shows its share, whichever flight it
// belongs to, and an award that cannot fly shows its coins at once.
TEST_F(CoinFixture, OverlappingFlightsAndAFailedFlightEndOnTheStoredCount) {
    CoinAward award(coinCounters, tweens, random, flyCoin);
    award.AddCoins(200, *target, "shop", nullptr);
    framesFor(0.5f);
    // Starts while the first award is still in the air. Both amounts are stored by now: 100 + 200
    // + 1000 = 1300.
    award.AddCoins(1000, *target, "shop", nullptr);
    EXPECT_EQ(ApplicationModel::CoinCnt(), 1300);
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        frame();
        seen.push_back(coinCounters.shownCoinCount(ApplicationModel::CoinCnt()));
    }
    // A landing of one flight must not undo the progress of the other, so the number never drops
    // from one frame to the next.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1300);
    EXPECT_EQ(shown(), "1300");

    engine::LogCapture log;
    CoinAward bare(coinCounters, tweens, random,
                   [](engine::Node& parent) { return parent.createChild("bare"); });
    // No frame runs after this call, so the text must reach 1300 + 50 within it. Coins left
    // counted as in flight would hold the counter back.
    bare.AddCoins(50, *target, "shop", nullptr);
    EXPECT_EQ(shown(), "1350");
    EXPECT_EQ(coinCounters.coinsInFlight(), 0);
}

TEST_F(CoinFixture, BurstsArePooledPerKind) {
    bursts.PlayEffect({10, 20}, FlyType::Coin);
    bursts.PlayEffect({30, 40}, FlyType::Coin);
    EXPECT_EQ(bursts.effectsPool_coins.size(), 2u);
    bursts.PlayEffect({0, 0}, FlyType::Coin);
    EXPECT_EQ(bursts.effectsPool_coins.size(), 3u);
    EXPECT_EQ(bursts.effectsPool_coins[1]->localPosition(), glm::vec3(30, 40, 0));
    bursts.PlayEffect({0, 0}, FlyType::Star);
    EXPECT_EQ(bursts.effectsPool_stars.size(), 1u);
    // Finished bursts go inactive and are used again.
    for (int i = 0; i < 120; ++i)
        bursts.update(1.0f / 60.0f);
    for (engine::Node* burst : bursts.effectsPool_coins)
        EXPECT_FALSE(burst->activeSelf());
    // The 120 updates of 1/60 s make 2 s, enough for the bursts to end. The first idle one is
    // taken, so slot 0 comes back and the pool stays at 3.
    bursts.PlayEffect({5, 5}, FlyType::Coin);
    EXPECT_EQ(bursts.effectsPool_coins.size(), 3u);
    EXPECT_TRUE(bursts.effectsPool_coins[0]->activeSelf());
}

// Pictures are numbered from 1, row by row from the top left of an 8 by 8 sheet with cells of 1/8
// = 0.125, while the offset counts up from the bottom. For 9 the column is 8 % 8 = 0 and the row 8
// / 8 = 1, so x = 0 and y = 0.875 - 0.125 = 0.75.
TEST(ButterFlyController, PictureCellOffsets) {
    EXPECT_EQ(ButterFlyController::cellOffset(1), glm::vec2(0.0f, 0.875f));
    EXPECT_EQ(ButterFlyController::cellOffset(8), glm::vec2(0.875f, 0.875f));
    EXPECT_EQ(ButterFlyController::cellOffset(9), glm::vec2(0.0f, 0.75f));
    EXPECT_EQ(ButterFlyController::cellOffset(64), glm::vec2(0.875f, 0.0f));
}

TEST_F(CoinFixture, AButterflyShowsThePictureTakesOffWithATrailAndReturnsToThePool) {
    engine::Node world("world");
    ButterFlyManager butterflies(world, tweens, random);
    ASSERT_EQ(butterflies.buttFlyPool.size(), 1u);
    ButterFlyController* first = butterflies.buttFlyPool[0];
    EXPECT_FALSE(first->node()->activeSelf());

    // Starts at height 2, which the climb is measured against further down, with picture 9 from
    // sheet 2.
    butterflies.Fly({1, 2, 3}, 9, 2);
    EXPECT_EQ(first->_mesh.texture, "textures/sheet2.png");
    EXPECT_EQ(first->_mesh.mainTextureOffset, glm::vec2(0.0f, 0.75f));
    EXPECT_EQ(first->_animation.state.rfind("fly move", 0), 0u);
    // Hidden for its first frames, so a second one takes another butterfly.
    butterflies.Fly({0, 0, 0}, 1, 1);
    // An inactive node is therefore not proof of a free butterfly: the first is taken from the
    // moment Fly is called.
    EXPECT_EQ(butterflies.buttFlyPool.size(), 2u);

    framesFor(0.1f);
    EXPECT_TRUE(first->node()->activeSelf());
    EXPECT_EQ(first->_animation.plays, 2);
    EXPECT_FALSE(first->trail->activeSelf());
    framesFor(0.5f);
    EXPECT_TRUE(first->trail->activeSelf());
    EXPECT_GT(first->node()->position().y, 2.0f);
    // By 4.6 s in all the first butterfly is back, so the next Fly finds a free one and the pool
    // stays at 2.
    framesFor(4.0f);
    EXPECT_FALSE(first->node()->activeSelf());
    EXPECT_FALSE(first->trail->activeSelf());
    butterflies.Fly({0, 0, 0}, 5, 1);
    EXPECT_EQ(butterflies.buttFlyPool.size(), 2u);
}

}  // namespace

// A chest's coins are stored as it opens and fly at collect: the stored count
// moves once, at the hold, and the counter only with the landings. An award
// closed while holding shows what it held.
TEST_F(CoinFixture, HeldCoinsAreStoredAtOnceAndShownOnlyWhenTheyFly) {
    const int before = ApplicationModel::CoinCnt();
    {
        // The inner block ends the award's life while it still holds the last 40 coins.
        CoinAward award(coinCounters, tweens, random, flyCoin, counter);
        award.HoldCoins(300);
        EXPECT_EQ(ApplicationModel::CoinCnt(), before + 300);
        framesFor(1.0f);
        EXPECT_EQ(shown(), CoinController::coinText(before));
        // Never more than was held.
        award.FlyHeldCoins(900, target, "chest_level", nullptr);
        framesFor(3.0f);
        EXPECT_EQ(ApplicationModel::CoinCnt(), before + 300);
        // Only the 300 held coins count, though 900 were asked for: 100 + 300 = 400.
        EXPECT_EQ(shown(), CoinController::coinText(before + 300));
        // The hold and the flight together report the coins once, not twice.
        EXPECT_EQ(statistics.count(GameConstant::CoinObtain), 1);

        award.HoldCoins(40);
    }
    // The 40 coins were stored at the hold, giving 100 + 300 + 40 = 440. Destroying the award must
    // release them, or the counter would stay 40 short.
    EXPECT_EQ(ApplicationModel::CoinCnt(), before + 340);
    EXPECT_EQ(coinCounters.coinsInFlight(), 0);
    EXPECT_EQ(coinCounters.shownCoinCount(ApplicationModel::CoinCnt()), before + 340);
}
