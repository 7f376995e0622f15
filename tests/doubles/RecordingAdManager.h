#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/AdManager.h"

namespace game {

// An ad façade for tests: readiness is set by the test, every call is
// recorded as "name position" lines, and a shown video waits until the test
// closes it with finishReward.
class RecordingAdManager : public AdManager {
public:
    bool AdRemoved() const override { return adRemoved; }
    void RemoveAds() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterReady(const std::string& position, const std::string& gameType) override;
    void ShowInter(const std::string& position, const std::string& gameType) override;
    bool IsRewardReady(const std::string& position, const std::string& gameType) override;
    void ShowReward(const std::string& position, std::function<void(bool)> callback,
                    const std::string& gameType) override;
    bool IsNativeAdReady() override { return record("IsNativeAdReady"), false; }
    void ShowNative(const std::string& position, engine::Node*) override {
        record("ShowNative " + position);
    }
    void HideNative() override { record("HideNative"); }
    void LoadNative() override { record("LoadNative"); }
    bool IsCrossPromoReady() override { return record("IsCrossPromoReady"), crossPromoReady; }
    void ShowCrossPromo(engine::Node*, const std::string& position,
                        const std::string& gameType) override {
        record("ShowCrossPromo " + position);
        gameTypes.push_back(gameType);
    }
    void HideCrossPromo() override { record("HideCrossPromo"); }

    // Closes the video on show: runs its callback once with the outcome.
    // False when no video is showing.
    bool finishReward(bool earned);
    bool rewardShowing() const { return static_cast<bool>(pendingReward); }
    bool isShowingAd() const override { return rewardShowing(); }

    bool adRemoved = false;
    bool interReady = true;
    bool rewardReady = true;
    bool bannerShown = false;
    bool crossPromoReady = true;
    // "ShowInter game_start", "IsRewardReady mute", "ShowBanner", ...
    std::vector<std::string> calls;
    // Every game type passed, to check that the game passes "default".
    std::vector<std::string> gameTypes;

private:
    void record(std::string call) { calls.push_back(std::move(call)); }

    std::function<void(bool)> pendingReward;
};

}  // namespace game
