#include "services/DesktopAdManager.h"

#include <utility>

#include "engine/prefs/PreferenceStore.h"
#include "services/NetworkUtils.h"
#include "services/StatisticsController.h"
#include "services/mediation/AdMediation.h"

namespace game {

namespace {

constexpr const char* Mute = "mute";

// The "ad_type" of a slot's reports; none for a slot the façade does not know.
const char* adTypeOfSlot(const std::string& adtype) {
    if (adtype == DesktopAdManager::INTER_DEFAULT) return "inter";
    if (adtype == DesktopAdManager::REWARD_DEFAULT) return "reward";
    if (adtype == DesktopAdManager::NATIVE_DEFAULT) return "native";
    if (adtype == DesktopAdManager::CROSS_PROMO) return "cross_promo";
    return nullptr;
}

}  // namespace

DesktopAdManager::DesktopAdManager(platform::TestAdNetwork& network,
                                   engine::PreferenceStore& preferences,
                                   StatisticsController& statistics)
    : network(network), preferences(preferences), statistics(statistics) {
    // The façade's own handlers of its own events: how a video ended.
    OnRewardComplete.add([this](const std::string&) { rewardComplete = true; });
    OnRewardClose.add([this](const std::string&) { answerReward(rewardComplete); });
    OnRewardSkip.add([this](const std::string&) { answerReward(false); });
}

DesktopAdManager::~DesktopAdManager() = default;

void DesktopAdManager::start() {
    if (inited) return;
    inited = true;
    instance = std::make_unique<AdMediation>(network, statistics);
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
    instance->nativeClick.add([this](const std::string& slot) {
        logAdEvent(NATIVE_DEFAULT, NATIVE_DEFAULT, "click", "default");
        OnNativeClick.notify(slot);
    });
    instance->crossPromoClick.add([this](const std::string& slot) {
        logAdEvent(CROSS_PROMO, crossPromoPosition, "click", crossPromoGameType);
        OnCrossPromoClick.notify(slot);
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

bool DesktopAdManager::IsNativeAdReady() {
    // Reported, yet always answered no: no screen of the game relies on one.
    logAdEvent(NATIVE_DEFAULT, NATIVE_DEFAULT, "is_ready", "default");
    return false;
}

void DesktopAdManager::ShowNative(const std::string& position, engine::Node* container) {
    if (!instance) return;
    if (instance->IsNativeReady(NATIVE_DEFAULT))
        logAdEvent(NATIVE_DEFAULT, position, "show", "default");
    if (!adRemoved) instance->ShowNative(container);
}

void DesktopAdManager::HideNative() {
    if (instance && !adRemoved) instance->HideNative();
}

void DesktopAdManager::LoadNative() {
    if (instance) instance->LoadNative(NATIVE_DEFAULT);
}

bool DesktopAdManager::IsCrossPromoReady() {
    if (!instance) return false;
    logAdEvent(CROSS_PROMO, CROSS_PROMO, "is_ready", "default");
    return instance->IsCrossPromoReady();
}

void DesktopAdManager::ShowCrossPromo(engine::Node* container, const std::string& position,
                                      const std::string& gameType) {
    if (!instance) return;
    crossPromoPosition = position;
    crossPromoGameType = gameType;
    logAdEvent(CROSS_PROMO, position, "show", gameType);
    instance->ShowCrossPromo(container);
}

void DesktopAdManager::HideCrossPromo() {
    if (instance) instance->HideCrossPromo();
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
    const std::string slot = adtype;
    if (slot == REWARD_DEFAULT) return instance->IsRewardReady(slot);
    if (slot == NATIVE_DEFAULT) return instance->IsNativeReady(slot);
    if (slot == CROSS_PROMO) return instance->IsCrossPromoReady();
    return instance->IsInterReady(slot);
}

void DesktopAdManager::logAdEvent(const char* adtype, const std::string& position,
                                  const char* eventType, const std::string& gameType) const {
    const std::string event = eventType;
    const std::string reason =
        adRemoved ? std::string("AdRemoved") : (instance ? instance->SceneState(adtype) : "");
    EventParams params{{"netstate", NetworkUtils::GetNetstate()},
                       {"position", position},
                       {"reason", reason},
                       {"game_type", gameType},
                       {"event_type", event}};
    if (event == "show" && StageCallee) params.set("stage", std::int64_t{StageCallee()});
    // A slot the façade does not know has neither its kind nor its readiness.
    if (const char* adType = adTypeOfSlot(adtype)) {
        params.set("ad_type", std::string(adType));
        // Flags reach the back end as "True" / "False".
        params.set("ready", std::string(slotReady(adtype) ? "True" : "False"));
    }
    statistics.LogEventWithParam("ad_event", params);
}

}  // namespace game
