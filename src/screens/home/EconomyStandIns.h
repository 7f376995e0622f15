#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/InstanceClaim.h"
#include "screens/home/HomeHandOvers.h"

namespace engine {
class TweenManager;
}

namespace game {

// Until the economy's screens are built, these stand in for them: each logs
// the requests and is the Instance of its interface while it lives.

class SettingStandIn : public SettingLink {
public:
    void Show() override;

private:
    engine::InstanceClaim<SettingLink> handle{SettingLink::Instance, this};
};

// Waits as long as the star flight would.
class HomeChestsStandIn : public HomeChests {
public:
    explicit HomeChestsStandIn(engine::TweenManager& tweens) : tweens(tweens) {}
    void checkBoxes() override;
    engine::Sequence& AddStarToChest(int stars) override;

private:
    engine::TweenManager& tweens;
    engine::InstanceClaim<HomeChests> handle{HomeChests::Instance, this};
};

// The daily notice is kept for the run.
class PiggyBankStandIn : public PiggyBankLink {
public:
    void SetState() override;
    bool todayIsNotified() override { return notified; }
    void TodayNotified() override { notified = true; }
    void Show() override;

private:
    bool notified = false;
    engine::InstanceClaim<PiggyBankLink> handle{PiggyBankLink::Instance, this};
};

// Keeps the offer stamp, the rotation and the daily notice in the preference
// store under their keys.
class SpecialOfferStandIn : public SpecialOfferLink {
public:
    explicit SpecialOfferStandIn(const engine::Clock& clock) : clock(clock) {}
    engine::DateTime GetSpOfferTimeStamp() override;
    void OnSpecialOfferOrderAdd(engine::DateTime date) override;
    bool isTodayNotified() override;
    void todayNotified() override;
    void Show(const std::string& from) override;
    bool isShowing() const override { return false; }

private:
    std::string todayKey() const;
    const engine::Clock& clock;
    engine::InstanceClaim<SpecialOfferLink> handle{SpecialOfferLink::Instance, this};
};

}  // namespace game
