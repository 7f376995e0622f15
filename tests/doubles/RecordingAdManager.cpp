#include "doubles/RecordingAdManager.h"

#include <utility>

namespace game {

void RecordingAdManager::RemoveAds() {
    adRemoved = true;
    calls.push_back("RemoveAds");
}

void RecordingAdManager::ShowBanner() {
    // A banner never shows once ads are removed.
    bannerShown = !adRemoved;
    calls.push_back("ShowBanner");
}

void RecordingAdManager::HideBanner() {
    bannerShown = false;
    calls.push_back("HideBanner");
}

bool RecordingAdManager::IsInterReady(const std::string& position, const std::string& gameType) {
    calls.push_back("IsInterReady " + position);
    gameTypes.push_back(gameType);
    return interReady && !adRemoved;
}

void RecordingAdManager::ShowInter(const std::string& position, const std::string& gameType) {
    calls.push_back("ShowInter " + position);
    gameTypes.push_back(gameType);
}

bool RecordingAdManager::IsRewardReady(const std::string& position, const std::string& gameType) {
    calls.push_back("IsRewardReady " + position);
    gameTypes.push_back(gameType);
    return rewardReady;
}

void RecordingAdManager::ShowReward(const std::string& position, std::function<void(bool)> callback,
                                    const std::string& gameType) {
    calls.push_back("ShowReward " + position);
    gameTypes.push_back(gameType);
    if (!rewardReady || pendingReward) return;
    pendingReward = std::move(callback);
}

bool RecordingAdManager::finishReward(bool earned) {
    if (!pendingReward) return false;
    auto callback = std::move(pendingReward);
    pendingReward = nullptr;
    if (callback) callback(earned);
    return true;
}

}  // namespace game
