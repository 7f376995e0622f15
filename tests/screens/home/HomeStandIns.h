#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/InstanceClaim.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/HomeHandOvers.h"

namespace game::testing {

// The home screen's neighbours for a test that builds only some of them:
// each does nothing, and claims its handle while it lives.

// Chests with nothing to show; the stars' flight is an empty sequence.
struct QuietChests : ChestsScreen {
    engine::TweenManager& tweens;
    engine::InstanceClaim<ChestsScreen> handle{ChestsScreen::Instance, this};
    explicit QuietChests(engine::TweenManager& tweens) : tweens(tweens) {}
    void checkBoxes() override {}
    engine::Sequence& AddStarToChest(int) override { return tweens.sequence(); }
};

// An offer bought today: the next one starts tomorrow, so the home screen's
// entry hides and nothing opens by itself.
struct BoughtOffer : SpecialOfferScreen {
    const engine::Clock& clock;
    engine::InstanceClaim<SpecialOfferScreen> handle{SpecialOfferScreen::Instance, this};
    explicit BoughtOffer(const engine::Clock& clock) : clock(clock) {}
    engine::DateTime GetSpOfferTimeStamp() override {
        return clock.localNow().date().addSeconds(24 * 3600);
    }
    void OnSpecialOfferOrderAdd(engine::DateTime) override {}
    bool isTodayNotified() override { return true; }
    void todayNotified() override {}
    void Show(const std::string&) override {}
    bool isShowing() const override { return false; }
};

// A piggy bank already shown today.
struct QuietPiggyBank : PiggyBankScreen {
    engine::InstanceClaim<PiggyBankScreen> handle{PiggyBankScreen::Instance, this};
    void SetState() override {}
    bool todayIsNotified() override { return true; }
    void TodayNotified() override {}
    void Show() override {}
};

}  // namespace game::testing
