#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Listeners.h"
#include "services/mediation/AdBroker.h"
#include "services/mediation/AdConfig.h"
#include "services/mediation/AdUnitHost.h"

namespace engine {
class Node;
}

namespace platform {
class TestAdNetwork;
}

namespace game {

class ADUnitBase;
class StatisticsController;

// The ad mediation: the configuration's slots, each filled by its ad units
// from several networks. Loading a slot asks all its units at once; showing
// takes the first ready unit by priority; a load that takes too long fails
// and a failed unit tries again after its slot's back-off. Load results are
// reported as analytics events, and what happens to shown ads comes out as
// the events below, each naming its slot. A native ad and the
// cross-promotion card show inside a container a screen gives (none: the
// test ads' own place for them). Main thread only.
class AdMediation : private AdUnitHost {
public:
    // The mediation's version text, for the analytics of the network state.
    static constexpr const char* Version = "1.0.0";

    // Both must outlive the mediation; every load and paid impression is
    // reported to statistics.
    AdMediation(platform::TestAdNetwork& network, StatisticsController& statistics);
    ~AdMediation() override;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // Starts every network and makes the units: from the shipped
    // configuration, or the one given.
    void InitAd();
    void InitAd(const AdConfig& config);

    bool IsNativeReady(const std::string& slot) const;
    bool IsRewardReady(const std::string& slot) const;
    bool IsInterReady(const std::string& slot) const;
    // The banner of the first banner slot, by its first unit.
    void ShowBanner();
    void HideBanner();
    bool IsCrossPromoReady() const;
    // The cross-promotion card in the container; false when none is ready.
    bool ShowCrossPromo(engine::Node* container);
    void HideCrossPromo();
    // Show the first ready unit of the slot; false when none is ready.
    bool ShowReward(const std::string& slot);
    bool ShowInter(const std::string& slot);
    // The first ready unit of the first native slot, in the container; false
    // when none is ready. Hiding it asks that slot for a fresh ad.
    bool ShowNative(engine::Node* container);
    void HideNative();
    // Why a slot is or is not ready: "ready", "showing", "loading", the last
    // failure ("no fill", "timeout", ...), "not loaded", or "no such slot".
    std::string SceneState(const std::string& slot) const;
    void LoadInter(const std::string& slot);
    void LoadNative(const std::string& slot);
    void LoadReward(const std::string& slot);

    // Where the native card and the cross-promotion card show: the container
    // given to the last show, or none. A container destroyed meanwhile is
    // forgotten.
    engine::Node* nativeContainer() const { return nativeHost; }
    engine::Node* crossPromoContainer() const { return crossPromoHost; }

    // The mediation's clock, in seconds: set at the start of a frame, so the
    // networks' answers in that frame carry its time.
    void setClock(double now) { clock = now; }
    // The frame's work once the networks have run: loads past their timeout
    // fail, failed units try again, banners refresh.
    void tick();

    const AdConfig& config() const { return cfg; }
    // A unit by its code, for tests; none when there is no such unit.
    ADUnitBase* unit(const std::string& code) const;

    // Every one comes with the slot's name. A rewarded video ends with one
    // of: complete then close (reward earned), or skip (closed early).
    platform::Listeners<const std::string&> rewardClose, rewardComplete, rewardSkip, rewardReady,
        rewardClick, interClose, interClick, nativeClick, crossPromoClick;

private:
    double now() const override { return clock; }
    StatisticsController& statistics() override { return stats; }
    void unitLoaded(ADUnitBase& unit, double delay) override;
    void unitFailed(ADUnitBase& unit, const std::string& message, double delay) override;
    void unitImpression(ADUnitBase& unit) override;
    void unitClicked(ADUnitBase& unit) override;
    void unitRewarded(ADUnitBase& unit) override;
    void unitClosed(ADUnitBase& unit) override;

    std::unique_ptr<AdBroker> makeBroker(const std::string& name);
    std::vector<ADUnitBase*> unitsOf(const std::string& slot) const;
    const AdSlotConfig* firstSlotOf(AdType type) const;
    bool anyReady(const std::string& slot, AdType type) const;
    bool showFirstReady(const std::string& slot, AdType type);
    void load(const std::string& slot, AdType type);

    platform::TestAdNetwork& network;
    StatisticsController& stats;
    AdConfig cfg;
    // The brokers go after the units they made.
    std::vector<std::unique_ptr<AdBroker>> brokers;
    std::vector<std::unique_ptr<ADUnitBase>> units;
    double clock = 0;
    engine::Node* nativeHost = nullptr;
    engine::Node* crossPromoHost = nullptr;
    int destroyListener = -1;
};

}  // namespace game
