#include "services/DesktopAdManager.h"

#include <utility>

#include "engine/prefs/PreferenceStore.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

using platform::AdKind;

constexpr const char* Mute = "mute";

platform::AdKind kindOfSlot(const char* adtype) {
    return std::string(adtype) == DesktopAdManager::REWARD_DEFAULT ? AdKind::Rewarded
                                                                   : AdKind::Interstitial;
}

const char* adTypeOfSlot(const char* adtype) {
    return kindOfSlot(adtype) == AdKind::Rewarded ? "reward" : "inter";
}

}  // namespace

DesktopAdManager::DesktopAdManager(platform::TestAdNetwork& network,
                                   engine::PreferenceStore& preferences)
    : network(network), preferences(preferences), self(std::make_shared<DesktopAdManager*>(this)) {}

DesktopAdManager::~DesktopAdManager() = default;

void DesktopAdManager::start() {
    if (inited) return;
    inited = true;
    network.load(AdKind::Interstitial);
    network.load(AdKind::Rewarded);
    if (preferences.hasKey(AdRemovedKey)) adRemoved = preferences.getInt(AdRemovedKey) == 1;
}

void DesktopAdManager::update(double dt) {
    network.update(dt);
}

void DesktopAdManager::RemoveAds() {
    // A banner on screen goes at once; none shows again.
    if (inited && !adRemoved) network.hideBanner();
    adRemoved = true;
    preferences.setInt(AdRemovedKey, 1);
}

void DesktopAdManager::ShowBanner() {
    if (inited && !adRemoved) network.showBanner();
}

void DesktopAdManager::HideBanner() {
    if (inited && !adRemoved) network.hideBanner();
}

bool DesktopAdManager::IsInterReady(const std::string& position, const std::string& gameType) {
    if (adRemoved || !inited) return false;
    logAdEvent(INTER_DEFAULT, position, "is_ready", gameType);
    return network.isReady(AdKind::Interstitial);
}

void DesktopAdManager::ShowInter(const std::string& position, const std::string& gameType) {
    if (adRemoved || !inited || !network.isReady(AdKind::Interstitial)) return;
    currentPosition = position;
    logAdEvent(INTER_DEFAULT, position, "show", gameType);
    std::weak_ptr<DesktopAdManager*> alive = self;
    network.show(AdKind::Interstitial, [alive](bool) {
        // The next interstitial starts loading as soon as this one closes.
        if (auto owner = alive.lock()) (*owner)->network.load(AdKind::Interstitial);
    });
}

bool DesktopAdManager::IsRewardReady(const std::string& position, const std::string& gameType) {
    if (!inited || (adRemoved && removeRewardNoAds)) return false;
    // A button's waiting sign asks under "mute" and is not reported.
    if (position != Mute) logAdEvent(REWARD_DEFAULT, position, "is_ready", gameType);
    return network.isReady(AdKind::Rewarded);
}

void DesktopAdManager::ShowReward(const std::string& position, std::function<void(bool)> callback,
                                  const std::string& gameType) {
    if (!inited || (adRemoved && removeRewardNoAds)) return;
    // Without a ready video nothing shows and the callback is dropped, so it
    // can never run.
    if (!network.isReady(AdKind::Rewarded)) return;
    currentPosition = position;
    logAdEvent(REWARD_DEFAULT, position, "show", gameType);
    rewardCallBack = std::move(callback);
    std::weak_ptr<DesktopAdManager*> alive = self;
    network.show(AdKind::Rewarded, [alive](bool earned) {
        if (auto owner = alive.lock()) (*owner)->onRewardClosed(earned);
    });
}

void DesktopAdManager::onRewardClosed(bool earned) {
    network.load(AdKind::Rewarded);
    // Taken out first: the callback may show the next video.
    auto callback = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    if (callback) callback(earned);
}

bool DesktopAdManager::isShowingAd() const {
    return network.overlay().visible;
}

std::string DesktopAdManager::sceneState(AdKind kind) const {
    if (network.isReady(kind)) return "ready";
    platform::AdOverlay shown = network.overlay();
    if (shown.visible && shown.kind == kind) return "showing";
    if (network.isLoading(kind)) return "loading";
    if (network.mode() == platform::AdMode::Unready) return "no fill";
    return "not loaded";
}

void DesktopAdManager::logAdEvent(const char* adtype, const std::string& position,
                                  const char* eventType, const std::string& gameType) const {
    StatisticsController* analytics = StatisticsController::Instance;
    if (!analytics) return;
    AdKind kind = kindOfSlot(adtype);
    EventParams params{
        {"netstate", netState ? netState() : std::string("unknow")},
        {"position", position},
        {"reason", adRemoved ? std::string("AdRemoved") : sceneState(kind)},
        {"game_type", gameType},
        {"event_type", std::string(eventType)},
        {"ad_type", std::string(adTypeOfSlot(adtype))},
        // Flags reach the back end as "True" / "False".
        {"ready", std::string(network.isReady(kind) ? "True" : "False")},
    };
    analytics->LogEventWithParam("ad_event", params);
}

}  // namespace game
