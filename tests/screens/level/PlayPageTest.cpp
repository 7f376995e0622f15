#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/ui/Slider.h"
#include "screens/common/StarState.h"
#include "screens/common/UiPoints.h"
#include "screens/level/PlayPageFixture.h"

using game::ApplicationModel;
using game::PlayPage;
using game::testing::PlayPageFixture;

TEST(PlayPageClock, Text) {
    // Minutes are not turned into hours, so 6000 seconds read "100:00".
    const std::pair<int, const char*> cases[] = {{0, "00:00"},  {9, "00:09"},   {59, "00:59"},
                                                 {60, "01:00"}, {125, "02:05"}, {6000, "100:00"}};
    for (auto [seconds, text] : cases)
        EXPECT_EQ(PlayPage::clockText(seconds), text) << seconds;
}

TEST_F(PlayPageFixture, ShowStartsTheLevel) {
    ApplicationModel::setCurrLevel(12);
    // A leftover count from an earlier level, there to prove that Show sets it back to zero.
    page->currStars = 9;
    page->Show(125);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(text("top bar/level"), "Level 12");
    // The label is written before the first second comes off, so it reads 125 seconds while
    // levelTime is already 124.
    EXPECT_EQ(text("top bar/clock/time"), "02:05");
    EXPECT_FALSE(active("top bar/clock/time/unlimited"));
    EXPECT_EQ(text("top bar/stars/star text"), "0");
    EXPECT_EQ(text("combo/combo num"), "x1");
    EXPECT_EQ(page->currStars, 0);
    EXPECT_FALSE(page->isInitingGame);
    EXPECT_FALSE(active("add time clock"));
    // Each start of the clock takes a second off at once.
    EXPECT_EQ(page->levelTime, 124);
    EXPECT_TRUE(page->isClockRunning());
    page->Hide();
    EXPECT_FALSE(root->activeSelf());
}

// Since the first second is taken at once, the label runs one ahead of levelTime. Show(3) displays
// 3, 2, 1 and 0 at 0, 1, 2 and 3 s, and the time-out follows at 4 s, giving the player the full
// last second.
TEST_F(PlayPageFixture, TheClockRunsOutOneSecondAfterZero) {
    page->Show(3);
    std::vector<std::string> shown{text("top bar/clock/time")};
    for (int s = 0; s < 3; ++s) {
        run(1);
        shown.push_back(text("top bar/clock/time"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    EXPECT_TRUE(revives().empty());
    // A pause window left open is closed by the time-out.
    pauseWindow->setActive(true);

    // This reaches 3.9 s and the next wait 4.1 s, one on each side of the time-out.
    run(0.9);
    EXPECT_TRUE(revives().empty());
    run(0.2);
    EXPECT_EQ(revives(), std::vector<std::string>{"out time"});
    EXPECT_FALSE(pauseWindow->activeSelf());
    EXPECT_TRUE(failRecorded(ApplicationModel::CurrLevel()));
    EXPECT_EQ(playedCount("timeout"), 1);
    EXPECT_FALSE(page->isClockRunning());
    run(5);
    // The time-out fires once; more time without a revive must not ask again.
    EXPECT_EQ(revives().size(), 1u);
}

TEST_F(PlayPageFixture, NoTimeOutOnceTheLevelIsWon) {
    page->Show(2);
    run(2.5);
    // Show(2) would time out at 3 s. The win comes at 2.5 s, with the label already at zero, and
    // must still prevent the failure.
    won = true;
    run(3);
    EXPECT_TRUE(revives().empty());
    EXPECT_FALSE(failRecorded(ApplicationModel::CurrLevel()));
    EXPECT_EQ(playedCount("timeout"), 0);
}

TEST_F(PlayPageFixture, TheRealRecordOfAFailureMarksTheLevel) {
    ApplicationModel::setCurrLevel(4);
    page->Show(1);
    run(2.2);
    // The key is spelled out here, not built from the constant, so a change to the stored name
    // breaks this test.
    EXPECT_EQ(prefs.getInt("player_fail_record_4"), 1);
}

TEST_F(PlayPageFixture, UntimedLevelsShowUnlimitedAndNeverRunOut) {
    page->Show(100001);
    EXPECT_EQ(text("top bar/clock/time"), "");
    EXPECT_TRUE(active("top bar/clock/time/unlimited"));
    run(10);
    // Not even the first second is taken off an untimed level.
    EXPECT_EQ(page->levelTime, 100001);
    EXPECT_TRUE(revives().empty());
    // No time stars either.
    page->currStars = 4;
    // The empty settling sequence ends and is freed on the next update, so
    // only the manager can tell it is gone.
    page->SettleResult();
    run(0.1);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_EQ(page->currStars, 4);
}

TEST_F(PlayPageFixture, PauseAndResumeTheClock) {
    page->Show(60);
    run(2.5);
    // At 2.5 s the label has gone from 60 to 58 and levelTime stands at 57, which is why the
    // restart below shows 57 straight away.
    EXPECT_EQ(text("top bar/clock/time"), "00:58");
    page->PauseTimeCD();
    run(10);
    EXPECT_EQ(text("top bar/clock/time"), "00:58");
    // A restart shows the current value and takes one second off at once.
    page->OnContinueTimeCD();
    EXPECT_EQ(text("top bar/clock/time"), "00:57");
    run(1);
    EXPECT_EQ(text("top bar/clock/time"), "00:56");
}

TEST_F(PlayPageFixture, ComboWindowsByMultiplier) {
    // The window is 10 s at x2 and shrinks by half a second per step, down to 3 s. For x10 that is
    // 10 - 8 * 0.5 = 6; x20 would come to 1 and is held at 3.
    const std::pair<int, float> cases[] = {{2, 10},    {3, 9.5f}, {4, 9}, {10, 6},
                                           {15, 3.5f}, {16, 3},   {20, 3}};
    for (auto [combo, seconds] : cases)
        EXPECT_FLOAT_EQ(page->getSecondsByCombo(combo), seconds) << combo;
}

// A merge adds the multiplier as it stood before, then raises it by one up to 16 and restarts the
// window. A merge after the window has run out counts as the first of a new chain.
TEST_F(PlayPageFixture, ComboScoring) {
    struct Case {
        const char* name;
        std::vector<double> gaps;  // seconds before each merge after the first
        int stars;
        int multiplier;
        const char* label;
    };
    // In the shorter-window case the merge at 5 s adds 2 and moves to x3, whose window is 9.5 s.
    // The next gap of 9.6 s misses it, so that merge adds 1 and the total is 4. In the last case
    // 20 merges add 1 to 15, which makes 120, and then 16 five times.
    const Case cases[] = {
        {"one merge", {}, 1, 2, "x2"},
        {"quick chain", {1, 1, 1}, 1 + 2 + 3 + 4, 5, "x5"},
        {"just inside the window", {9.9}, 1 + 2, 3, "x3"},
        {"after the window", {10.1}, 1 + 1, 2, "x2"},
        {"second window is shorter", {5, 9.6}, 1 + 2 + 1, 2, "x2"},
        {"multiplier stops at 16", std::vector<double>(19, 0.5), 120 + 16 * 5, 16, "x16"},
    };
    for (const Case& c : cases) {
        page->Show(600);
        page->CalcuCombo();
        for (double gap : c.gaps) {
            run(gap);
            page->CalcuCombo();
        }
        EXPECT_EQ(page->currStars, c.stars) << c.name;
        EXPECT_EQ(page->currComboNum, c.multiplier) << c.name;
        EXPECT_EQ(text("combo/combo num"), c.label) << c.name;
        // Longer than the widest window of 10 s, so the chain is over before the next case begins.
        run(11);
    }
}

TEST_F(PlayPageFixture, ComboBarDrainsAndTheChainEnds) {
    page->Show(600);
    engine::LogCapture log;
    sounds.played.clear();
    // Eleven merges without a frame between them take the multiplier from 1 to 12. The eighth is
    // the first to play "8", and the last three repeat it.
    for (int i = 0; i < 11; ++i)
        page->CalcuCombo();
    // The sound follows the multiplier before the merge, stopping at "8".
    EXPECT_EQ(sounds.played.front(), "1");
    EXPECT_EQ(sounds.played[7], "8");
    EXPECT_EQ(sounds.played.back(), "8");

    auto* bar = root->find("combo/combo bar")->getComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // Multiplier 12 has a window of 5 s, drained linearly.
    run(2.5);
    EXPECT_NEAR(bar->value(), 0.5f, 0.01f);
    run(2.6);
    EXPECT_EQ(page->currComboNum, 1);
    EXPECT_EQ(text("combo/combo num"), "x1");
    EXPECT_TRUE(log.contains(engine::LogLevel::Debug, "currComboNum = 12"));
}

// Half a second of the 10 s window is used before the freeze, so 9.5 s are left whatever the
// length of the pause. The checks at 9.4 s and 9.6 s after resuming lie on either side of that.
TEST_F(PlayPageFixture, FrozenComboKeepsWhatIsLeftOfItsWindow) {
    page->Show(600);
    page->CalcuCombo();
    run(0.5);
    page->pauseComboCd();
    run(30);
    EXPECT_EQ(page->currComboNum, 2);
    page->continueComboCd();
    run(9.4);
    EXPECT_EQ(page->currComboNum, 2);
    run(0.2);
    EXPECT_EQ(page->currComboNum, 1);

    // Frozen near its end, little is left.
    page->CalcuCombo();
    run(9.9);
    page->pauseComboCd();
    page->continueComboCd();
    // About 0.1 s was left at the freeze. A resume that restarted the full window would still show
    // x2 here.
    run(0.15);
    EXPECT_EQ(page->currComboNum, 1);
    // With no chain running, resuming does nothing.
    page->continueComboCd();
    EXPECT_FALSE(tweens.isTweening("comboAni"));
}

TEST_F(PlayPageFixture, StarsFlyToTheCounter) {
    page->Show(600);
    page->CalcuCombo();
    const glm::vec2 target = game::UiPoints::canvasPointOf(*page->starTargetPos);
    // From the middle of the board (canvas 0, 0).
    page->flyStar(glm::vec3(0), 1);
    ASSERT_EQ(page->starsPool.size(), 1u);
    engine::Node* star = page->starsPool[0];
    EXPECT_TRUE(star->activeSelf());
    EXPECT_TRUE(star->getComponent<game::StarState>()->isUsing);
    EXPECT_NEAR(glm::length(game::UiPoints::canvasPointOf(*star)), 0, 0.01f);
    EXPECT_EQ(star->localScale().x, 0);

    // Two fixed phases of 0.24 s and 0.1 s come before a flight at 4000 canvas units per second,
    // so the total depends on how far the counter is from the start point.
    const double flight = 0.24 + 0.1 + glm::length(target) / 4000.0;
    run(flight - 0.03);
    // The merge has already been scored, but the label waits for the star to land.
    EXPECT_EQ(text("top bar/stars/star text"), "0");
    EXPECT_EQ(playedCount("star"), 0);
    run(0.05);
    EXPECT_EQ(text("top bar/stars/star text"), "1");
    EXPECT_EQ(playedCount("star"), 1);
    EXPECT_NEAR(glm::distance(game::UiPoints::canvasPointOf(*star), target), 0, 0.5f);
    ASSERT_EQ(effects->effectsPool_stars.size(), 1u);
    EXPECT_TRUE(effects->effectsPool_stars[0]->activeSelf());
    // The star goes a couple of frames later and is reused.
    run(0.05);
    EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(star->getComponent<game::StarState>()->isUsing);
    page->flyStar(glm::vec3(1, 1, 0), 2);
    page->flyStar(glm::vec3(-1, 1, 0), 3);
    // The first of the two flights takes the free star again; the second finds it in use and adds
    // a new one to the pool.
    EXPECT_EQ(page->starsPool.size(), 2u);
    EXPECT_EQ(page->starsPool[0], star);
    run(2);
    // The bursts finished and went back to their pool.
    EXPECT_FALSE(effects->effectsPool_stars[0]->activeSelf());
}

TEST_F(PlayPageFixture, AddedTimeCountsIntoTheClock) {
    page->Show(30);
    run(0.5);
    const int before = page->levelTime;
    int continued = 0;
    // The caller's callback is appended to the returned sequence, so it runs after the time has
    // been added. That makes it the place to start the clock again.
    page->addExtraTime(5).appendCallback([&] { ++continued; });
    EXPECT_FALSE(page->isClockRunning());
    EXPECT_TRUE(active("add time clock"));
    EXPECT_EQ(text("add time clock/add seconds"), "+ 5s");
    // The sequence has three marks: the badge is still up at 1.65 s, gone by 1.75 s, and the
    // seconds are added by 1.82 s. Here before is 29, so the clock ends at 34.
    run(1.65);
    EXPECT_TRUE(active("add time clock"));
    EXPECT_EQ(page->levelTime, before);
    run(0.1);
    EXPECT_FALSE(active("add time clock"));
    EXPECT_EQ(continued, 0);
    run(0.07);
    EXPECT_EQ(page->levelTime, before + 5);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(text("top bar/clock/time"), PlayPage::clockText(before + 5));
    // The clock waits for the caller.
    run(3);
    EXPECT_EQ(page->levelTime, before + 5);
}

TEST_F(PlayPageFixture, SettlementTurnsTimeIntoStars) {
    page->Show(600);
    page->currStars = 5;
    page->levelTime = 100;  // 6 time stars by 2 icons of step 3
    // The win stores them before the settlement shows them.
    EXPECT_EQ(page->timeStars(), 6);
    int done = 0;
    auto& settle = page->SettleResult();
    settle.appendCallback([&] { ++done; });
    EXPECT_EQ(page->levelTime, 2);
    EXPECT_FALSE(page->isClockRunning());
    run(0.53);
    EXPECT_EQ(text("top bar/clock/time"), "00:06");
    run(0.06);
    EXPECT_EQ(text("top bar/clock/time"), "00:03");
    run(0.06);
    EXPECT_EQ(text("top bar/clock/time"), "00:00");
    // The first icon lands at 1.2 s, the second 0.07 s later.
    run(1.22 - now);
    EXPECT_EQ(playedCount("star"), 1);
    EXPECT_EQ(text("top bar/stars/star text"), "5");
    EXPECT_EQ(playedCount("star_last"), 0);
    run(0.07);
    EXPECT_EQ(playedCount("star_last"), 1);
    EXPECT_EQ(text("top bar/stars/star text"), "8");
    // Then the whole of T is added, and 0.3 s later the sequence ends.
    run(0.2);
    EXPECT_EQ(page->currStars, 11);
    EXPECT_EQ(text("top bar/stars/star text"), "11");
    EXPECT_EQ(done, 0);
    run(0.3);
    EXPECT_EQ(done, 1);
    for (engine::Node* star : page->starsPool)
        EXPECT_FALSE(star->activeSelf());
}

// Stars are the player's only with the win: a merge before it stores none; a
// merge that ends after the winning one stores its stars as it makes them. A
// level without a clock gives no time stars.
TEST_F(PlayPageFixture, MergesAfterTheWinStoreTheirStarsAtOnce) {
    page->Show(600);
    ApplicationModel::setCurrStars(20);
    page->CalcuCombo();
    EXPECT_EQ(ApplicationModel::currStars(), 20);
    won = true;
    page->CalcuCombo();
    EXPECT_EQ(page->currStars, 3);
    EXPECT_EQ(ApplicationModel::currStars(), 22);
    page->levelTime = 100001;
    EXPECT_EQ(page->timeStars(), 0);
}

TEST_F(PlayPageFixture, SuccessStopsComboAndClock) {
    page->Show(60);
    page->CalcuCombo();
    page->OnSuccess();
    EXPECT_FALSE(page->isClockRunning());
    EXPECT_FALSE(tweens.isTweening("comboAni"));
    EXPECT_EQ(root->find("combo/combo bar")->getComponent<engine::Slider>()->value(), 0);
    // Longer than the 60 s level, so a clock that was still running would have timed out.
    run(70);
    EXPECT_TRUE(revives().empty());
}

TEST(PlayPageLayouts, LoadWithoutMistakes) {
    engine::LogCapture log;
    engine::Node canvas("canvas");
    canvas.addComponent<engine::Canvas>();
    for (const char* path : {PlayPage::LayoutPath, PlayPage::BoosterLayoutPath,
                             PlayPage::TutorialLayoutPath, "layouts/fly_star.json"})
        EXPECT_NE(engine::LayoutLoader::load(path, canvas), nullptr) << path;
    // Comparing with an empty list, not just asking whether it is empty, makes a failure print the
    // error texts.
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
}
