#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/InstanceClaim.h"
#include "platform/Listeners.h"
#include "platform/TestAdNetwork.h"
#include "services/AdManager.h"

namespace engine {
class Node;
class PreferenceStore;
}  // namespace engine

namespace game {

class AdMediation;
class StatisticsController;

// The advertising façade over the ad mediation, whose networks the desktop's
// test network plays. It loads the two standing slots, gates every query and
// show on the removed-ads state, turns the mediation's reward events into one
// completion callback and reports readiness queries, shows and clicks as
// "ad_event" analytics events.
class DesktopAdManager : public AdManager {
public:
    // Preference key of the removed-ads flag (1 once ads were removed).
    static constexpr const char* AdRemovedKey = "adremoved";
    // The mediation's slots of the two standing units.
    static constexpr const char* INTER_DEFAULT = "main_inter";
    static constexpr const char* REWARD_DEFAULT = "main_reward";
    static constexpr const char* NATIVE_DEFAULT = "native";
    static constexpr const char* CROSS_PROMO = "cross_promo";

    // All three must outlive the façade; statistics hears every ad event.
    DesktopAdManager(platform::TestAdNetwork& network, engine::PreferenceStore& preferences,
                     StatisticsController& statistics);
    ~DesktopAdManager() override;
    DesktopAdManager(const DesktopAdManager&) = delete;
    DesktopAdManager& operator=(const DesktopAdManager&) = delete;

    // Set-up when the scene starts, once: the mediation with its
    // configuration, both slots loading, the removed-ads flag read back and
    // the network state reported. Until then nothing is ready and nothing shows.
    void start();
    bool started() const { return inited; }

    // A frame: the mediation's clock moves on, the test network runs (a
    // phone's SDKs run by themselves), then the mediation does its timing.
    void update(double dt);

    bool AdRemoved() const override { return adRemoved; }
    void RemoveAds() override;

    void ShowBanner() override;
    void HideBanner() override;

    bool IsInterReady(const std::string& position, const std::string& gameType) override;
    void ShowInter(const std::string& position, const std::string& gameType) override;

    bool IsRewardReady(const std::string& position, const std::string& gameType) override;
    void ShowReward(const std::string& position, std::function<void(bool)> callback,
                    const std::string& gameType) override;
    // A video with nothing to call when it closes.
    void ShowReward(const std::string& position, const std::string& gameType);
    void LoadInter();
    void LoadReward();

    bool IsNativeAdReady() override;
    void ShowNative(const std::string& position, engine::Node* container) override;
    void HideNative() override;
    void LoadNative() override;

    bool IsCrossPromoReady() override;
    void ShowCrossPromo(engine::Node* container, const std::string& position,
                        const std::string& gameType) override;
    void HideCrossPromo() override;

    bool isShowingAd() const override;

    // The protection window after an ad from the configuration; -1 (none)
    // before start-up.
    float interProtectSeconds() const;
    AdMediation* mediation() const { return instance.get(); }

    // When set, removed ads also refuse rewarded videos.
    bool removeRewardNoAds = false;
    // Gives the "stage" of show reports when set; nothing in the game sets it.
    std::function<int()> StageCallee;
    // Placement of the last interstitial or video shown.
    std::string currentPosition;
    // Placement and game type of the cross-promotion card on show, for its click.
    std::string crossPromoPosition, crossPromoGameType = "default";

    // The mediation's events, raised again with the slot's name.
    platform::Listeners<const std::string&> OnRewardClose, OnRewardComplete, OnRewardSkip,
        OnRewardReady, OnRewardClick, OnInterClose, OnInterClick, OnNativeClick, OnCrossPromoClick;

private:
    void subscribe();
    void logAdEvent(const char* adtype, const std::string& position, const char* eventType,
                    const std::string& gameType) const;
    bool slotReady(const char* adtype) const;
    // The stored callback, once: with the outcome of the video that ended.
    void answerReward(bool earned);

    platform::TestAdNetwork& network;
    engine::PreferenceStore& preferences;
    StatisticsController& statistics;
    std::unique_ptr<AdMediation> instance;
    double clock = 0;
    bool inited = false;
    bool adRemoved = false;
    bool rewardComplete = false;
    std::function<void(bool)> rewardCallBack;
    // The game's ads, held while this lives (a stand-in set before keeps it).
    engine::InstanceClaim<AdManager> instanceClaim{Instance, this};
};

}  // namespace game
