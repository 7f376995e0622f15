#include <gtest/gtest.h>

#include "data/LevelWin.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "screens/level/LevelScreensFixture.h"
#include "screens/level/MultiplierDial.h"
#include "screens/level/VictoryPage.h"
#include "screens/popup/PopWindow.h"
#include "services/AlertPrompt.h"

using namespace game;
using game::testing::LevelScreensFixture;

namespace {

struct VictoryFixture : LevelScreensFixture {
    engine::Node* window = nullptr;
    engine::Node* piggy = nullptr;
    VictoryPage* page = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        engine::LogCapture capture;
        window = engine::LayoutLoader::load("layouts/victory.json", *canvas);
        piggy = engine::LayoutLoader::load("layouts/piggy_bank.json", *canvas);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(piggy, nullptr);
        window->setActive(false);
        page = VictoryPage::install(*window, *piggy, services);
        EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
        // Level 3 was won: the current level has moved on to 4 (no piggy bank yet).
        ApplicationModel::setCurrLevel(4);
    }

    // Shows the screen and waits until it takes input.
    void showAndSettle(int stars) {
        page->Show(stars);
        // The piggy bank, when it fills, takes about 3 s before the window opens;
        // the dial starts once the window has settled.
        for (int i = 0; i < 100 && !page->randomAni->enabled(); ++i)
            run(0.05);
        ASSERT_TRUE(page->canOperate);
    }
    void click(const std::string& path) {
        window->find("content/" + path)->getComponent<engine::Button>()->click();
    }
    std::string piggyNumber() const { return text(piggy, "PigBG/Coins/coin num"); }
};

// Convex quads overlap unless some edge direction of one separates them (corners
// in canvas units, in order around each quad).
bool quadsOverlap(const std::array<glm::vec2, 4>& a, const std::array<glm::vec2, 4>& b) {
    for (const auto* quad : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            glm::vec2 edge = (*quad)[(i + 1) % 4] - (*quad)[i];
            glm::vec2 axis(-edge.y, edge.x);
            float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
            for (glm::vec2 p : a)
                minA = std::min(minA, glm::dot(p, axis)), maxA = std::max(maxA, glm::dot(p, axis));
            for (glm::vec2 p : b)
                minB = std::min(minB, glm::dot(p, axis)), maxB = std::max(maxB, glm::dot(p, axis));
            if (maxA < minB || maxB < minA) return false;
        }
    return true;
}

}  // namespace

TEST_F(VictoryFixture, OpensAtOnceBeforeThePiggyBankLevel) {
    page->Show(7);
    EXPECT_FALSE(piggy->activeSelf());
    run(0.05);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(text(window, "content/stars/star num"), "7");
    EXPECT_FALSE(page->canOperate);
    run(0.3);
    EXPECT_TRUE(page->canOperate);
    EXPECT_TRUE(page->randomAni->enabled());
    EXPECT_TRUE(logged("tryRating"));
    EXPECT_EQ(ApplicationModel::currPiggyNum(), 0);
}

TEST_F(VictoryFixture, NoRatingPromptAfterTheFirstLevels) {
    ApplicationModel::setCurrLevel(2);
    showAndSettle(3);
    EXPECT_FALSE(logged("tryRating"));
}

// Level 5 won: the 50 coins are in the piggy bank from the win on, and the
// screen counts them in from the 100 it held before.
TEST_F(VictoryFixture, ThePiggyBankFillsFirst) {
    ApplicationModel::setCurrLevel(5);
    ApplicationModel::setCurrPiggyNum(100);
    ASSERT_TRUE(LevelWin::store(5));
    EXPECT_EQ(ApplicationModel::currPiggyNum(), 150);
    page->Show(5);
    EXPECT_TRUE(piggy->activeSelf());
    EXPECT_EQ(piggyNumber(), "100");
    EXPECT_EQ(ApplicationModel::currPiggyNum(), 150);
    run(1.01);
    EXPECT_EQ(piggyNumber(), "108");
    run(1.3);
    EXPECT_EQ(piggyNumber(), "140");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "piggy coin"), 5);
    run(0.3);
    EXPECT_EQ(piggyNumber(), "150");
    EXPECT_FALSE(window->activeSelf());
    // The whole filling lasts about 3.03 s; then the window opens.
    run(0.39);
    EXPECT_TRUE(piggy->activeSelf());
    run(0.06);
    EXPECT_FALSE(piggy->activeSelf());
    EXPECT_TRUE(window->activeSelf());
}

TEST_F(VictoryFixture, ThePiggyNumberStopsAtFull) {
    ApplicationModel::setCurrLevel(11);
    ApplicationModel::setCurrPiggyNum(580);
    ASSERT_TRUE(LevelWin::store(5));
    EXPECT_EQ(ApplicationModel::currPiggyNum(), 600);
    page->Show(5);
    run(1.01);
    EXPECT_EQ(piggyNumber(), "588");
    run(0.3);
    EXPECT_EQ(piggyNumber(), "596");
    run(0.4);
    EXPECT_EQ(piggyNumber(), "Full");
    run(2.0);
    EXPECT_EQ(piggyNumber(), "Full");
}

// Stored stars, stars earned, current level after the win, chest keys already
// opened: home or next level, and the stars stored at the win (a star chest
// they fill keeps only its own 1000s), which the next button leaves as they are.
TEST_F(VictoryFixture, NextGoesHomeWhenAChestIsDue) {
    struct Case {
        int stored;
        int earned;
        int level;
        std::vector<std::string> opened;
        bool home;
        int stars;
    };
    const Case cases[] = {
        {999, 1, 4, {}, true, 1000},
        {999, 1, 4, {"star_chest_lv_1"}, false, 1000},
        {1990, 20, 4, {"star_chest_lv_1"}, true, 2000},
        {10, 5, 5, {}, true, 15},
        {10, 5, 10, {"level_chest_lv_1"}, true, 15},
        {10, 5, 14, {"level_chest_lv_1", "level_chest_lv_2"}, false, 15},
        {10, 5, 4, {}, false, 15},
    };
    for (const Case& c : cases) {
        prefs.deleteAll();
        for (const std::string& key : c.opened)
            prefs.setInt(key, 1);
        ApplicationModel::setCurrStars(c.stored);
        ApplicationModel::setCurrLevel(c.level - 1);
        ASSERT_TRUE(LevelWin::store(c.earned));
        EXPECT_EQ(ApplicationModel::currStars(), c.stars);
        showAndSettle(c.earned);
        log.clear();
        click("next");
        EXPECT_FALSE(page->canOperate);
        run(0.4);
        const std::string label = std::to_string(c.stored) + "+" + std::to_string(c.earned) +
                                  " level " + std::to_string(c.level);
        if (c.home) {
            EXPECT_EQ(log, (std::vector<std::string>{"releaseScene",
                                                     "showHome " + std::to_string(c.earned)}))
                << label;
            EXPECT_EQ(ApplicationModel::currStars(), c.stars) << label;
            EXPECT_TRUE(play.has("Hide")) << label;
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"GoToLevel " + std::to_string(c.level)}))
                << label;
            EXPECT_EQ(ApplicationModel::currStars(), c.stars) << label;
            EXPECT_TRUE(page->canOperate) << label;
        }
        play.calls.clear();
    }
}

TEST_F(VictoryFixture, HomeTakesTheStarsHomeOnce) {
    showAndSettle(9);
    log.clear();
    click("home");
    click("home");
    click("next");
    run(0.4);
    EXPECT_EQ(log, (std::vector<std::string>{"releaseScene", "showHome 9"}));
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(VictoryFixture, DialShowsTheMultiplierUnderTheArrow) {
    // Six segments of 26.7 degrees from the left end of the swing to the right.
    const std::pair<float, int> cases[] = {{-80, 2}, {-54, 2}, {-52, 3}, {-27, 3},
                                           {-26, 4}, {-1, 4},  {1, 5},   {26, 5},
                                           {28, 3},  {54, 2},  {80, 2}};
    for (auto [angle, m] : cases)
        EXPECT_EQ(MultiplierDial::multiplierAt(angle), m) << angle;

    // The button offers what the video gives: the stars times the multiplier.
    showAndSettle(4);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        run(0.05);
        seen.insert(text(window, "content/video/text"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Get 8", "Get 12", "Get 16", "Get 20"}));
}

// As drawn: no two chips touch, even the one under the arrow as it grows, and
// the arrow pointed at a chip ends right below it, on the chip whose number
// the button multiplies by.
TEST_F(VictoryFixture, TheArrowReachesChipsThatDoNotOverlap) {
    showAndSettle(4);
    page->randomAni->setEnabled(false);
    engine::Node* dial = window->find("content/dial");
    const int count = static_cast<int>(MultiplierDial::Multipliers.size());
    for (int i = 0; i < count; ++i) {
        page->randomAni->setSwing(MultiplierDial::chipAngle(i));
        engine::Node* chip = dial->find("chip " + std::to_string(i));
        ASSERT_NE(chip, nullptr);
        const std::string chipText = text(chip, "text");
        EXPECT_EQ(chipText.substr(chipText.find('x') + 1),
                  std::to_string(page->randomAni->multiplier()));
        EXPECT_GT(chip->localScale().x, 1.0f) << "the chip under the arrow stands out";

        for (int other = 0; other < count; ++other) {
            if (other == i) continue;
            engine::Node* neighbour = dial->find("chip " + std::to_string(other));
            EXPECT_FALSE(quadsOverlap(engine::RectTransform::cornersOf(*chip),
                                      engine::RectTransform::cornersOf(*neighbour)))
                << "chips " << i << " and " << other;
        }

        // The tip stops short of the chip, and a little further along is inside it.
        const float length = engine::RectTransform::sizeOf(*page->arrow).y;
        const glm::mat3 arrowToCanvas = engine::RectTransform::canvasMatrixOf(*page->arrow);
        const glm::vec2 tip(arrowToCanvas * glm::vec3(0, length, 1));
        const glm::vec2 beyond(arrowToCanvas * glm::vec3(0, length + 30, 1));
        EXPECT_FALSE(engine::RectTransform::containsPoint(*chip, tip)) << i;
        EXPECT_TRUE(engine::RectTransform::containsPoint(*chip, beyond)) << i;
    }
}

TEST_F(VictoryFixture, WatchedVideoMultipliesTheStars) {
    ApplicationModel::setCurrStars(100);
    ASSERT_TRUE(LevelWin::store(6));
    showAndSettle(6);
    log.clear();
    click("video");
    EXPECT_FALSE(page->canOperate);
    EXPECT_FALSE(page->randomAni->enabled());
    const int m = page->randomAni->multiplier();
    const std::string offer = text(window, "content/video/text");
    EXPECT_EQ(offer, "Get " + std::to_string(6 * m));
    run(0.5);
    EXPECT_EQ(text(window, "content/video/text"), offer) << "the dial stopped";
    EXPECT_FALSE(ads.rewardShowing());
    run(0.55);
    ASSERT_TRUE(ads.rewardShowing());
    EXPECT_EQ(ads.calls.back(), "ShowReward doubles_star");
    EXPECT_TRUE(page->canOperate);

    ads.finishReward(true);
    // The extra stars are stored before the first of them flies.
    EXPECT_EQ(ApplicationModel::currStars(), 100 + 6 * m);
    EXPECT_EQ(text(window, "content/stars/star num"), "6");
    const auto* power = stats.last(GameConstant::PowerStarsGet);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->params.at("power"), EventValue(std::int64_t{m}));
    // Eight icons at most fly for 8 * 0.07 + 1.5 s; then the window hides and the player goes home.
    run(2.0);
    EXPECT_EQ(text(window, "content/stars/star num"), std::to_string(6 * m));
    EXPECT_TRUE(log.empty());
    run(0.5);
    EXPECT_EQ(page->starEarned, 6 * m);
    EXPECT_EQ(log, (std::vector<std::string>{"releaseScene", "showHome " + std::to_string(6 * m)}));
}

TEST_F(VictoryFixture, VideoClosedEarlyGoesHomeUnmultiplied) {
    showAndSettle(6);
    log.clear();
    click("video");
    run(1.05);
    ads.finishReward(false);
    run(0.4);
    EXPECT_EQ(log, (std::vector<std::string>{"releaseScene", "showHome 6"}));
}

TEST_F(VictoryFixture, NoVideoReadyKeepsTheScreenWaiting) {
    showAndSettle(6);
    ads.rewardReady = false;
    click("video");
    EXPECT_TRUE(window->find("content/video/loading ads")->activeSelf());
    EXPECT_TRUE(page->canOperate);
    run(1.1);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(page->canOperate);
    click("home");
    run(0.4);
    EXPECT_TRUE(logged("showHome 6"));
}

TEST_F(VictoryFixture, BonusStarsComeFromAPoolOfThreeToEight) {
    for (auto [count, icons] : {std::pair{1, 3}, {5, 5}, {40, 8}}) {
        auto& seq = page->flyExtraStars(count);
        EXPECT_NEAR(seq.duration(), icons * 0.07f + 1.5f, 1e-4) << count;
        run(0.05);
        int flying = 0;
        for (engine::Node* star : page->starsPool)
            flying += star->activeSelf();
        EXPECT_EQ(flying, 1) << "only the first has left at " << count;
        run(2.0);
        for (engine::Node* star : page->starsPool)
            EXPECT_FALSE(star->activeSelf());
        EXPECT_EQ(text(window, "content/stars/star num"), std::to_string(count));
    }
    // Stars are reused: never more than the largest flight.
    EXPECT_EQ(page->starsPool.size(), 8u);
}

// A win whose write fails (a locked or full disk) keeps nothing: the level,
// the stars and the piggy bank stay as they were, the player is told, and the
// victory window never opens to show what was not kept.
TEST_F(VictoryFixture, AWinThatCannotBeStoredShowsNothingWon) {
    game::testing::RecordingAlerts alerts;
    ApplicationModel::setCurrLevel(7);
    ApplicationModel::setCurrStars(40);
    ApplicationModel::setCurrPiggyNum(100);
    prefs.refuseWrites(true);
    EXPECT_FALSE(LevelWin::store(9));
    prefs.refuseWrites(false);
    EXPECT_EQ(ApplicationModel::CurrLevel(), 7);
    EXPECT_EQ(ApplicationModel::currStars(), 40);
    EXPECT_EQ(ApplicationModel::currPiggyNum(), 100);
    EXPECT_EQ(alerts.shown,
              std::vector<std::string>{std::string(SaveFailedTitle) + " " + SaveFailedMessage});

    log.clear();
    page->Show(9);
    run(4.0);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(piggy->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"releaseScene", "showHome 0"}));
    EXPECT_TRUE(play.has("Hide"));
}
