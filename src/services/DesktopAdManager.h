#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/TestAdNetwork.h"
#include "services/AdManager.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// The advertising façade of the desktop build, over the test ad network. It
// keeps the two standing units loaded, gates every query and show on the
// removed-ads state, turns a closed video into one completion callback and
// reports readiness queries and shows as "ad_event" analytics events.
class DesktopAdManager : public AdManager {
public:
    // Preference key of the removed-ads flag (1 once ads were removed).
    static constexpr const char* AdRemovedKey = "adremoved";
    // The slots of the two standing units, as the reports name them.
    static constexpr const char* INTER_DEFAULT = "main_inter";
    static constexpr const char* REWARD_DEFAULT = "main_reward";

    DesktopAdManager(platform::TestAdNetwork& network, engine::PreferenceStore& preferences);
    ~DesktopAdManager() override;
    DesktopAdManager(const DesktopAdManager&) = delete;
    DesktopAdManager& operator=(const DesktopAdManager&) = delete;

    // Set-up when the scene starts, once: loads both units and reads the
    // removed-ads flag back. Until then nothing is ready and nothing shows.
    void start();
    bool started() const { return inited; }

    // The network's clock; called once a frame.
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

    bool isShowingAd() const override;

    // When set, removed ads also refuse rewarded videos.
    bool removeRewardNoAds = false;
    // The network state word the reports carry; "unknow" until someone says.
    std::function<std::string()> netState;
    // Placement of the last interstitial or video shown.
    std::string currentPosition;

private:
    void logAdEvent(const char* adtype, const std::string& position, const char* eventType,
                    const std::string& gameType) const;
    // Why a unit is or is not ready, for the "reason" of a report.
    std::string sceneState(platform::AdKind kind) const;
    void onRewardClosed(bool earned);

    platform::TestAdNetwork& network;
    engine::PreferenceStore& preferences;
    bool inited = false;
    bool adRemoved = false;
    std::function<void(bool)> rewardCallBack;
    // Close callbacks hold a weak copy, so a network that outlives the façade
    // never calls into it.
    std::shared_ptr<DesktopAdManager*> self;
};

}  // namespace game
