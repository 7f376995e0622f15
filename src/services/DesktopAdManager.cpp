#include "services/DesktopAdManager.h"

#include <utility>

#include "engine/prefs/PreferenceStore.h"
#include "services/NetworkUtils.h"
#include "services/StatisticsController.h"
#include "services/mediation/AdMediation.h"

namespace game {

namespace {

constexpr const char* Mute = "mute";

// The "ad_type" of a standing slot's reports.
const char* adTypeOfSlot(const std::string& adtype) {
    return adtype == DesktopAdManager::REWARD_DEFAULT ? "reward" : "inter";
}

}  // namespace

DesktopAdManager::DesktopAdManager(platform::TestAdNetwork& network,
                                   engine::PreferenceStore& preferences)
    : network(network), preferences(preferences) {
    // The façade's own handlers of its own events: how a video ended.
    OnRewardComplete.add([this](const std::string&) { rewardComplete = true; });
    OnRewardClose.add([this](const std::string&) { answerReward(rewardComplete); });
    OnRewardSkip.add([this](const std::string&) { answerReward(false); });
}

DesktopAdManager::~DesktopAdManager() = default;

void DesktopAdManager::start() {
    if (inited) return;
    inited = true;
    instance = std::make_unique<AdMediation>(network);
    instance->InitAd();
    subscribe();
    instance->LoadInter(INTER_DEFAULT);
    instance->LoadReward(REWARD_DEFAULT);
    if (preferences.hasKey(AdRemovedKey)) adRemoved = preferences.getInt(AdRemovedKey) == 1;
    NetworkUtils::ReportNetState();
}

void DesktopAdManager::subscribe() {
    // Closed slots load their next ad before anyone hears of the close. A
    // skipped video ends with its skip alone, so that reloads too.
    instance->interClose.add([this](const std::string& slot) {
        instance->LoadInter(INTER_DEFAULT);
        OnInterClose.notify(slot);
    });
    instance->rewardClose.add([this](const std::string& slot) {
        instance->LoadReward(REWARD_DEFAULT);
        OnRewardClose.notify(slot);
    });
    instance->rewardSkip.add([this](const std::string& slot) {
        instance->LoadReward(REWARD_DEFAULT);
        OnRewardSkip.notify(slot);
    });
    instance->rewardComplete.add(
        [this](const std::string& slot) { OnRewardComplete.notify(slot); });
    instance->rewardReady.add([this](const std::string& slot) { OnRewardReady.notify(slot); });
    instance->rewardClick.add([this](const std::string& slot) {
        logAdEvent(REWARD_DEFAULT, currentPosition, "click", "default");
        OnRewardClick.notify(slot);
    });
    instance->interClick.add([this](const std::string& slot) {
        logAdEvent(INTER_DEFAULT, currentPosition, "click", "default");
        OnInterClick.notify(slot);
    });
}

void DesktopAdManager::update(double dt) {
    clock += dt;
    if (instance) instance->setClock(clock);
    network.update(dt);
    if (instance) instance->tick();
}

void DesktopAdManager::RemoveAds() {
    // A banner on screen goes at once; none shows again.
    if (instance && !adRemoved) instance->HideBanner();
    adRemoved = true;
    preferences.setInt(AdRemovedKey, 1);
    if (onAdsRemoved) onAdsRemoved();
}

void DesktopAdManager::ShowBanner() {
    if (instance && !adRemoved) instance->ShowBanner();
}

void DesktopAdManager::HideBanner() {
    if (instance && !adRemoved) instance->HideBanner();
}

bool DesktopAdManager::IsInterReady(const std::string& position, const std::string& gameType) {
    if (adRemoved || !instance) return false;
    logAdEvent(INTER_DEFAULT, position, "is_ready", gameType);
    return instance->IsInterReady(INTER_DEFAULT);
}

void DesktopAdManager::ShowInter(const std::string& position, const std::string& gameType) {
    // Removed ads never show an interstitial, whoever asks.
    if (adRemoved || !instance || !instance->IsInterReady(INTER_DEFAULT)) return;
    currentPosition = position;
    logAdEvent(INTER_DEFAULT, position, "show", gameType);
    instance->ShowInter(INTER_DEFAULT);
}

bool DesktopAdManager::IsRewardReady(const std::string& position, const std::string& gameType) {
    if (!instance || (adRemoved && removeRewardNoAds)) return false;
    // A button's waiting sign asks under "mute" and is not reported.
    if (position != Mute) logAdEvent(REWARD_DEFAULT, position, "is_ready", gameType);
    return instance->IsRewardReady(REWARD_DEFAULT);
}

void DesktopAdManager::ShowReward(const std::string& position, std::function<void(bool)> callback,
                                  const std::string& gameType) {
    if (!instance || (adRemoved && removeRewardNoAds)) return;
    // Without a ready video nothing shows and the callback is dropped, so a
    // later video can never answer it.
    if (!instance->IsRewardReady(REWARD_DEFAULT)) return;
    rewardCallBack = std::move(callback);
    rewardComplete = false;
    currentPosition = position;
    logAdEvent(REWARD_DEFAULT, position, "show", gameType);
    instance->ShowReward(REWARD_DEFAULT);
}

void DesktopAdManager::ShowReward(const std::string& position, const std::string& gameType) {
    ShowReward(position, nullptr, gameType);
}

void DesktopAdManager::LoadInter() {
    if (instance) instance->LoadInter(INTER_DEFAULT);
}

void DesktopAdManager::LoadReward() {
    if (instance) instance->LoadReward(REWARD_DEFAULT);
}

void DesktopAdManager::answerReward(bool earned) {
    // Taken out first: the callback may show the next video.
    auto callback = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    rewardComplete = false;
    if (callback) callback(earned);
}

bool DesktopAdManager::isShowingAd() const {
    return network.overlay().visible;
}

float DesktopAdManager::interProtectSeconds() const {
    return instance ? static_cast<float>(instance->config().interProtectSeconds) : -1.0f;
}

bool DesktopAdManager::slotReady(const char* adtype) const {
    if (!instance) return false;
    return std::string(adtype) == REWARD_DEFAULT ? instance->IsRewardReady(adtype)
                                                 : instance->IsInterReady(adtype);
}

void DesktopAdManager::logAdEvent(const char* adtype, const std::string& position,
                                  const char* eventType, const std::string& gameType) const {
    StatisticsController* analytics = StatisticsController::Instance;
    if (!analytics) return;
    const std::string netstate = NetworkUtils::GetNetstate();
    const std::string reason =
        adRemoved ? std::string("AdRemoved") : (instance ? instance->SceneState(adtype) : "");
    const std::string event = eventType;
    const std::string adType = adTypeOfSlot(adtype);
    // Flags reach the back end as "True" / "False".
    const std::string ready = slotReady(adtype) ? "True" : "False";
    if (event == "show" && StageCallee) {
        const std::int64_t stage = StageCallee();
        analytics->LogEventWithParam("ad_event", {{"netstate", netstate},
                                                  {"position", position},
                                                  {"reason", reason},
                                                  {"game_type", gameType},
                                                  {"event_type", event},
                                                  {"stage", stage},
                                                  {"ad_type", adType},
                                                  {"ready", ready}});
        return;
    }
    analytics->LogEventWithParam("ad_event", {{"netstate", netstate},
                                              {"position", position},
                                              {"reason", reason},
                                              {"game_type", gameType},
                                              {"event_type", event},
                                              {"ad_type", adType},
                                              {"ready", ready}});
}

}  // namespace game
