#include <gtest/gtest.h>

#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/level/FailPage.h"
#include "screens/level/LevelScreensFixture.h"

using namespace game;
using game::testing::LevelScreensFixture;

namespace {

struct FailFixture : LevelScreensFixture {
    engine::Node* window = nullptr;
    FailPage* page = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        engine::LogCapture capture;
        window = engine::LayoutLoader::load("layouts/fail.json", *canvas);
        ASSERT_NE(window, nullptr);
        window->setActive(false);
        page = FailPage::install(*window, services);
        EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    }
    void click(const std::string& path) {
        window->find("content/" + path)->getComponent<engine::Button>()->click();
    }
};

}  // namespace

TEST_F(FailFixture, TheBrokenHeartAppearsOnceTheWindowSettles) {
    page->Show();
    engine::Node* heart = window->find("content/Whitebg/HeartBroken");
    EXPECT_FALSE(heart->activeSelf());
    run(0.1);
    EXPECT_FALSE(heart->activeSelf());
    run(0.2);
    EXPECT_TRUE(heart->activeSelf());
}

// Lives before the loss, the way out, lives after, stamp written, what happened.
TEST_F(FailFixture, LifeCosts) {
    struct Case {
        int lives;
        bool home;
        bool unlimited;
        int livesAfter;
        bool stamp;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {5, true, false, 3, true, {"showHome 0", "releaseScene"}},
        {3, true, false, 1, false, {"showHome 0", "releaseScene"}},
        {5, false, false, 4, true, {"startFromHome"}},
        {1, false, false, 0, false, {"openLivesOffer"}},
        {5, true, true, 5, true, {"showHome 0", "releaseScene"}},
        {5, false, true, 5, true, {"startFromHome"}},
    };
    for (const Case& c : cases) {
        prefs.deleteAll();
        log.clear();
        setLives(c.lives);
        if (c.unlimited) setUnlimitedLives();
        page->Show();
        run(0.4);
        click(c.home ? "home" : "try again");
        // A second tap on home while the window closes costs nothing more.
        if (c.home) click("home");
        run(0.4);
        const std::string label = std::to_string(c.lives) + (c.home ? " home" : " retry") +
                                  (c.unlimited ? " unlimited" : "");
        EXPECT_EQ(ApplicationModel::CurrLifes(), c.livesAfter) << label;
        EXPECT_EQ(lifeStampWritten(), c.stamp) << label;
        EXPECT_EQ(log, c.log) << label;
        window->setActive(false);
    }
}

// Losing from a full stock starts the wait for the next life at the loss, not
// at the button the player taps later: going home then costs a second life but
// leaves the interval where it began.
TEST_F(FailFixture, LosingFromFullLivesStartsTheRegenerationAtTheLoss) {
    page->Show();
    const std::optional<engine::DateTime> lost =
        DateTimeUtils::readStamp(prefs, GameConstant::LastLifeTimeStamp);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->seconds(), clock.localNow().seconds());
    EXPECT_EQ(ApplicationModel::CurrLifes(), 4);

    run(0.4);
    clock.advanceSeconds(90);
    click("home");
    run(0.4);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 3);
    EXPECT_EQ(DateTimeUtils::readStamp(prefs, GameConstant::LastLifeTimeStamp)->seconds(),
              lost->seconds());
}

TEST_F(FailFixture, TryingAgainWithFullLivesStampsTheRegenerationStart) {
    // Lives bought back to five while the window was open.
    setLives(4);
    page->Show();
    run(0.4);
    setLives(5);
    click("try again");
    EXPECT_TRUE(lifeStampWritten());
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
}
