#include <gtest/gtest.h>

#include "data/ApplicationModel.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "data/MessageCenter.h"
#include "doubles/RecordingAnalyticsBackend.h"
#include "doubles/RecordingHaptics.h"
#include "doubles/RecordingStatistics.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using engine::DateTime;
using game::ApplicationModel;
using game::GameConstant;

namespace {

// A fresh player on a bound store, clock and recording services.
class PlayerState : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationModel::reset();
        ApplicationModel::bind(store, clock, coinCounters);
        game::StatisticsController::Instance = &statistics;
        game::AnalyticsBackendManager::Instance = &backend;
        game::Haptics::Instance = &haptics;
    }
    void TearDown() override {
        game::StatisticsController::Instance = nullptr;
        game::AnalyticsBackendManager::Instance = nullptr;
        game::Haptics::Instance = nullptr;
        ApplicationModel::reset();
    }

    engine::MemoryPreferenceStore store;
    engine::ManualClock clock{DateTime::fromFields(2026, 5, 4, 12, 0, 0), 7200};
    game::MessageCenter coinCounters;
    game::RecordingStatistics statistics;
    game::RecordingAnalyticsBackend backend;
    game::RecordingHaptics haptics;
};

}  // namespace

TEST_F(PlayerState, FreshInstallDefaults) {
    EXPECT_EQ(ApplicationModel::CurrLevel(), 1);
    EXPECT_EQ(ApplicationModel::CoinCnt(), 100);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
    EXPECT_EQ(ApplicationModel::hintCount(), 5);
    EXPECT_EQ(ApplicationModel::undoCount(), 5);
    EXPECT_EQ(ApplicationModel::currStars(), 0);
    EXPECT_EQ(ApplicationModel::currPiggyNum(), 0);
    EXPECT_TRUE(ApplicationModel::music());
    EXPECT_TRUE(ApplicationModel::sound());
    EXPECT_TRUE(ApplicationModel::vibrate());
    EXPECT_FALSE(ApplicationModel::Tutor1Finished());
    EXPECT_FALSE(ApplicationModel::Tutor2Finished());
    EXPECT_FALSE(ApplicationModel::isInUnlimitLifes());
    // Reading writes nothing.
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PlayerState, EachValueLivesUnderItsKey) {
    struct Case {
        const char* key;
        void (*write)(int);
        int written;
        int stored;
    } cases[] = {
        {"curr_level", ApplicationModel::setCurrLevel, 0, 1},
        {"curr_level", ApplicationModel::setCurrLevel, -4, 1},
        {"curr_level", ApplicationModel::setCurrLevel, 12, 12},
        {"currstars", ApplicationModel::setCurrStars, -3, 0},
        {"game_coins_count", ApplicationModel::setCoinCnt, 250, 250},
        {"currlifes", ApplicationModel::setCurrLifes, -1, 0},
        {"currlifes", ApplicationModel::setCurrLifes, 7, 5},
        {"hint_count", ApplicationModel::setHintCount, 0, 0},
        {"froze_count", ApplicationModel::setUndoCount, 9, 9},
        {"current_piggy_number", ApplicationModel::setCurrPiggyNum, 650, 600},
        {"current_piggy_number", ApplicationModel::setCurrPiggyNum, -5, 0},
        {"current_piggy_number", ApplicationModel::setCurrPiggyNum, 600, 600},
    };
    for (const Case& c : cases) {
        c.write(c.written);
        EXPECT_EQ(store.getInt(c.key, -999), c.stored) << c.key << " <- " << c.written;
    }
}

// A file edited or damaged by hand is read back within what the game can use:
// level 0 opened a dead screen on every start.
TEST_F(PlayerState, StoredValuesAreReadWithinWhatTheGameCanUse) {
    struct Case {
        const char* key;
        int (*read)();
        int stored;
        int read_;
    } cases[] = {
        {"curr_level", ApplicationModel::CurrLevel, 0, 1},
        {"curr_level", ApplicationModel::CurrLevel, -2147483647 - 1, 1},
        {"curr_level", ApplicationModel::CurrLevel, 2147483647, 1000000},
        {"currstars", ApplicationModel::currStars, -3, 0},
        {"game_coins_count", ApplicationModel::CoinCnt, -100, 0},
        {"game_coins_count", ApplicationModel::CoinCnt, 2147483647, 999999999},
        {"currlifes", ApplicationModel::CurrLifes, -1, 0},
        {"currlifes", ApplicationModel::CurrLifes, 9, 5},
        {"hint_count", ApplicationModel::hintCount, -7, 0},
        {"froze_count", ApplicationModel::undoCount, -7, 0},
        {"current_piggy_number", ApplicationModel::currPiggyNum, -5, 0},
        {"curr_level", ApplicationModel::CurrLevel, 12, 12},
    };
    for (const Case& c : cases) {
        store.setInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.read_) << c.key << " = " << c.stored;
    }
}

TEST_F(PlayerState, SwitchesStoreOneOrZeroAndReadOnOnlyAtOne) {
    struct Switch {
        const char* key;
        bool (*read)();
        void (*write)(bool);
    } switches[] = {
        {"misic", ApplicationModel::music, ApplicationModel::setMusic},
        {"SoundSwitch", ApplicationModel::sound, ApplicationModel::setSound},
        {"vibration", ApplicationModel::vibrate, ApplicationModel::setVibrate},
        {"tutor1_finished", ApplicationModel::Tutor1Finished, ApplicationModel::setTutor1Finished},
        {"tutor2_finished", ApplicationModel::Tutor2Finished, ApplicationModel::setTutor2Finished},
    };
    for (const Switch& s : switches) {
        s.write(true);
        EXPECT_EQ(store.getInt(s.key, -1), 1) << s.key;
        EXPECT_TRUE(s.read()) << s.key;
        s.write(false);
        EXPECT_EQ(store.getInt(s.key, -1), 0) << s.key;
        EXPECT_FALSE(s.read()) << s.key;
        store.setInt(s.key, 2);
        EXPECT_FALSE(s.read()) << s.key;
    }
}

TEST_F(PlayerState, LivesWritesReportNoneLeftAndTellListeners) {
    std::vector<int> heard;
    ApplicationModel::onLivesChanged.add([&](int to) { heard.push_back(to); });

    ApplicationModel::setCurrLifes(3);
    EXPECT_EQ(statistics.count("game_no_lives"), 0);
    ApplicationModel::setCurrLifes(-1);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 0);
    ApplicationModel::setCurrLifes(0);
    EXPECT_EQ(heard, (std::vector<int>{3, -1, 0}));
    ASSERT_EQ(statistics.count("game_no_lives"), 2);
    EXPECT_FALSE(statistics.events[0].withParams);
}

TEST_F(PlayerState, CoinWritesAreBroadcast) {
    std::vector<int> heard;
    int id = coinCounters.addCoinCntListener([&](int to) { heard.push_back(to); });
    ApplicationModel::setCoinCnt(140);
    ApplicationModel::setCoinCnt(140);
    coinCounters.removeCoinCntListener(id);
    ApplicationModel::setCoinCnt(10);
    EXPECT_EQ(heard, (std::vector<int>{140, 140}));
    EXPECT_EQ(ApplicationModel::CoinCnt(), 10);
}

TEST_F(PlayerState, BoostersUnlockAtLevelsFiveAndTen) {
    struct Case {
        int level;
        bool hint, undo;
    } cases[] = {{1, false, false}, {4, false, false}, {5, true, false},
                 {9, true, false},  {10, true, true},  {50, true, true}};
    for (const Case& c : cases) {
        ApplicationModel::setCurrLevel(c.level);
        EXPECT_EQ(ApplicationModel::isHintUnlocked(), c.hint) << c.level;
        EXPECT_EQ(ApplicationModel::isUndoUnlocked(), c.undo) << c.level;
    }
}

TEST_F(PlayerState, WinningMovesOnAndSetsTheMaxLevel) {
    ApplicationModel::setCurrLevel(7);
    ApplicationModel::Record();
    EXPECT_EQ(ApplicationModel::CurrLevel(), 8);
    EXPECT_EQ(backend.calls,
              (std::vector<std::pair<std::string, std::string>>{{"max_level", "8"}}));
}

TEST_F(PlayerState, RunningOutOfTimeMarksTheLevel) {
    ApplicationModel::setCurrLevel(12);
    ApplicationModel::RecordFail();
    EXPECT_EQ(store.getInt("player_fail_record_12", 0), 1);
    EXPECT_FALSE(store.hasKey("player_fail_record_11"));
}

TEST_F(PlayerState, VibrationOnlyWhileSwitchedOn) {
    ApplicationModel::MakeVibrate(game::HapticKind::MediumImpact);
    ApplicationModel::setVibrate(false);
    ApplicationModel::MakeVibrate(game::HapticKind::LightImpact);
    ApplicationModel::setVibrate(true);
    ApplicationModel::MakeVibrate(game::HapticKind::Selection);
    EXPECT_EQ(haptics.played, (std::vector<game::HapticKind>{game::HapticKind::MediumImpact,
                                                             game::HapticKind::Selection}));
    // Without haptics the call stops, naming the missing link.
    game::Haptics::Instance = nullptr;
    EXPECT_THROW(ApplicationModel::MakeVibrate(game::HapticKind::Selection), std::logic_error);
}

TEST_F(PlayerState, UnlimitedLivesCountDownInWholeSeconds) {
    DateTime end = clock.localNow().addSeconds(60);
    game::DateTimeUtils::writeStamp(store, GameConstant::UnlimitLifesEndDate, end);
    EXPECT_EQ(store.getString("unlimit_lifes_timestamp"), "2026-05-04 12:01:00");

    // Milliseconds after the grant, and what the lives widgets see then.
    const std::int64_t start = clock.utcMilliseconds();
    struct Step {
        std::int64_t after;
        bool running;
        std::int64_t left;
    } steps[] = {{100, true, 59},  // 59.9 s left
                 {59000, true, 1},
                 // The last fraction of a second counts as over, for every caller.
                 {59001, false, 0},
                 {59900, false, 0},
                 {60000, false, 0},  // the end itself
                 {3660000, false, 0}};
    for (const Step& step : steps) {
        clock.setUtcMilliseconds(start + step.after);
        EXPECT_EQ(ApplicationModel::isInUnlimitLifes(), step.running) << step.after;
        EXPECT_EQ(ApplicationModel::GetUnlimitTimeLeftSeconds(), step.left) << step.after;
    }
}

TEST_F(PlayerState, WithoutAStoreValuesReadAsDefaultsAndAnErrorIsLogged) {
    ApplicationModel::reset();
    engine::LogCapture log;
    EXPECT_EQ(ApplicationModel::CoinCnt(), 100);
    ApplicationModel::setCurrLevel(3);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{"no preference store to read game_coins_count from",
                                        "no preference store to write curr_level to"}));
}

// Stored numbers past 32 bits (a file edited by hand) are read whole and
// brought within the value's limits with one warning a key, never cut to
// their low bits (2^32 + 50 coins once read as 50).
TEST_F(PlayerState, ValuesPastTheirLimitsReadAsTheLimitWithOneWarning) {
    store.setInt("game_coins_count", (std::int64_t{1} << 32) + 50);
    store.setInt("currlifes", std::int64_t{1} << 40);
    store.setInt("curr_level", (std::int64_t{1} << 33) + 3);
    store.setInt("hint_count", -(std::int64_t{1} << 31));
    engine::LogCapture log;
    EXPECT_EQ(ApplicationModel::CoinCnt(), game::MaxPlayerCount);
    EXPECT_EQ(ApplicationModel::CoinCnt(), game::MaxPlayerCount);
    EXPECT_EQ(ApplicationModel::CurrLifes(), 5);
    EXPECT_EQ(ApplicationModel::CurrLevel(), game::CatalogueLimits::MaxLevelNumber);
    EXPECT_EQ(ApplicationModel::hintCount(), 0);
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 4u);
}
