#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ApplicationModel.h"
#include "data/ClockStamp.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "data/MessageCenter.h"
#include "doubles/RecordingAdManager.h"
#include "doubles/RecordingAnalyticsBackend.h"
#include "doubles/RecordingHaptics.h"
#include "doubles/RecordingStatistics.h"
#include "doubles/RecordingStore.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "screens/ScreenEngine.h"
#include "screens/home/MainPage.h"

namespace game::testing {

// The frame loop of the home screens on fixed steps: the frame clock, the
// routines and the tweens move together with the wall clock, so a life that
// regenerates on screen sees the same time as one that regenerates while the
// game is closed.
struct HomeFixture : ::testing::Test, ScreenEngine {
    static constexpr float Step = 1.0f / 60.0f;

    engine::MemoryPreferenceStore store;
    engine::ManualClock clock{engine::DateTime::fromFields(2026, 5, 4, 10, 0, 0)};
    // Outlives the canvas, whose coin counters listen to it.
    MessageCenter coinCounters;
    engine::Node canvas{"canvas"};
    // The store's prices; it knows none unless a test adds them.
    RecordingStore storePackage;
    RecordingAdManager ads;
    RecordingStatistics statistics;
    RecordingAnalyticsBackend analyticsBackend;
    RecordingHaptics haptics;

    HomeFixture() {
        ApplicationModel::reset();
        ApplicationModel::bind(store, clock, coinCounters);
        canvas.addComponent<engine::Canvas>(glm::vec2(1080, 1920));
        StorePackage::Instance = &storePackage;
        AdManager::Instance = &ads;
        StatisticsController::Instance = &statistics;
        AnalyticsBackendManager::Instance = &analyticsBackend;
        Haptics::Instance = &haptics;
        // The wall clock moves with the frame clock, before any routine reads it.
        stepper.add(engine::FrameStage::Clock, [this](float dt) { clock.advanceSeconds(dt); });
    }
    ~HomeFixture() override {
        routines.stopEverything();
        tweens.killAll();
        StorePackage::Instance = nullptr;
        AdManager::Instance = nullptr;
        StatisticsController::Instance = nullptr;
        AnalyticsBackendManager::Instance = nullptr;
        Haptics::Instance = nullptr;
        ApplicationModel::reset();
    }

    void frame(float dt = Step) { stepper.step(dt); }
    // Whole seconds of play on the longest frame step the clock takes.
    void seconds(int n) {
        for (int i = 0; i < n * 10; ++i)
            frame(engine::FrameClock::MaxStep);
    }
    void framesFor(float total) {
        int n = int(total / Step + 0.5f);
        for (int i = 0; i < n; ++i)
            frame();
    }

    // A fresh stamp; a negative age is a clock moved back behind it.
    void stampAgo(const char* key, std::int64_t secondsAgo) {
        ClockStamp::write(store, key, clock.localNow().addSeconds(-secondsAgo));
    }
    std::optional<engine::DateTime> stamp(const char* key) const {
        return DateTimeUtils::readStamp(store, key);
    }
};

// The home page on a node of its own with nothing on it, for the parts that
// tell the home page something changed (lives, a purchase, ads gone) in a
// test that is not about the page. While it lives it is MainPage::Instance.
struct BareHomePage {
    explicit BareHomePage(HomeFixture& fixture)
        : node(*fixture.canvas.createChild("home")),
          page(node, fixture.tweens, fixture.routines, fixture.clock, fixture.coinCounters) {}

    engine::Node& node;
    MainPage page;
};

}  // namespace game::testing
