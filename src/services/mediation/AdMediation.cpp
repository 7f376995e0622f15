#include "services/mediation/AdMediation.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "platform/TestAdNetwork.h"
#include "services/StatisticsController.h"
#include "services/adapters/FBAdBroker.h"
#include "services/adapters/GgoAdBroker.h"
#include "services/adapters/TTAdBroker.h"
#include "services/mediation/ADUnitBase.h"

namespace game {

namespace {

// The "ad_type" of the load reports.
const char* adTypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "inter";
        case AdType::RewardedVideo:
            return "reward";
        case AdType::Native:
            return "native";
    }
    return "?";
}

// The cross-promotion card is the mediation's own, not a slot of the
// configuration; its name in the reports and in SceneState.
constexpr const char* CrossPromoSlot = "cross_promo";

}  // namespace

AdMediation::AdMediation(platform::TestAdNetwork& network, StatisticsController& statistics)
    : network(network), stats(statistics) {
    // A screen that hosted a card may close before the card is hidden.
    destroyListener = engine::Node::addDestroyListener([this](engine::Node* node) {
        if (node == nativeHost) nativeHost = nullptr;
        if (node == crossPromoHost) crossPromoHost = nullptr;
    });
    network.onCrossPromoClicked = [this] { crossPromoClick.notify(CrossPromoSlot); };
}

AdMediation::~AdMediation() {
    network.onCrossPromoClicked = nullptr;
    network.hideCrossPromo();
    engine::Node::removeDestroyListener(destroyListener);
    units.clear();
    brokers.clear();
}

std::unique_ptr<AdBroker> AdMediation::makeBroker(const std::string& name) {
    // Each network's SDK is played by the test network on the desktop.
    if (name == "facebook") return std::make_unique<FBAdBroker>(network);
    if (name == "admob") return std::make_unique<GgoAdBroker>(network);
    if (name == "ttad") return std::make_unique<TTAdBroker>(network);
    return nullptr;
}

void AdMediation::InitAd() {
    InitAd(AdConfig::load());
}

void AdMediation::InitAd(const AdConfig& config) {
    units.clear();
    brokers.clear();
    cfg = config;
    std::map<std::string, AdBroker*> byName;
    for (const std::string& name : cfg.networks) {
        std::unique_ptr<AdBroker> broker = makeBroker(name);
        if (!broker) {
            engine::Log::error("the ad mediation knows no network \"" + name + "\"");
            continue;
        }
        broker->InitMob(cfg);
        byName[name] = broker.get();
        brokers.push_back(std::move(broker));
    }
    for (const AdSlotConfig& slot : cfg.slots) {
        for (const AdUnitInfo& info : slot.units) {
            auto found = byName.find(info.network);
            std::unique_ptr<ADUnitBase> unit =
                found == byName.end() ? nullptr : found->second->GenUnit(info, slot, *this);
            if (!unit) {
                engine::Log::error("the ad unit \"" + info.code + "\" of " + info.network +
                                   " cannot be made for its slot \"" + slot.name + "\"");
                continue;
            }
            units.push_back(std::move(unit));
        }
    }
}

std::vector<ADUnitBase*> AdMediation::unitsOf(const std::string& slot) const {
    // Units are made slot by slot in priority order, so this keeps it.
    std::vector<ADUnitBase*> found;
    for (const auto& unit : units)
        if (unit->info().slot == slot) found.push_back(unit.get());
    return found;
}

ADUnitBase* AdMediation::unit(const std::string& code) const {
    for (const auto& u : units)
        if (u->code() == code) return u.get();
    return nullptr;
}

bool AdMediation::anyReady(const std::string& slot, AdType type) const {
    const AdSlotConfig* config = cfg.slot(slot);
    if (!config || config->adType != type) return false;
    for (ADUnitBase* unit : unitsOf(slot))
        if (unit->isReady()) return true;
    return false;
}

bool AdMediation::showFirstReady(const std::string& slot, AdType type) {
    if (!anyReady(slot, type)) return false;
    for (ADUnitBase* unit : unitsOf(slot)) {
        if (!unit->isReady()) continue;
        unit->Show();
        if (unit->state() == AdUnitState::Showing) return true;
    }
    return false;
}

void AdMediation::load(const std::string& slot, AdType type) {
    const AdSlotConfig* config = cfg.slot(slot);
    if (!config || config->adType != type) {
        engine::Log::error("the ad mediation has no slot \"" + slot + "\" of that kind");
        return;
    }
    for (ADUnitBase* unit : unitsOf(slot))
        unit->Request(false, slot);
}

const AdSlotConfig* AdMediation::firstSlotOf(AdType type) const {
    for (const AdSlotConfig& slot : cfg.slots)
        if (slot.adType == type) return &slot;
    return nullptr;
}

bool AdMediation::IsNativeReady(const std::string& slot) const {
    return anyReady(slot, AdType::Native);
}

bool AdMediation::IsInterReady(const std::string& slot) const {
    return anyReady(slot, AdType::Interstitial);
}

bool AdMediation::IsRewardReady(const std::string& slot) const {
    return anyReady(slot, AdType::RewardedVideo);
}

bool AdMediation::ShowInter(const std::string& slot) {
    return showFirstReady(slot, AdType::Interstitial);
}

bool AdMediation::ShowReward(const std::string& slot) {
    return showFirstReady(slot, AdType::RewardedVideo);
}

void AdMediation::LoadInter(const std::string& slot) {
    load(slot, AdType::Interstitial);
}

bool AdMediation::ShowNative(engine::Node* container) {
    const AdSlotConfig* slot = firstSlotOf(AdType::Native);
    if (!slot || !showFirstReady(slot->name, AdType::Native)) return false;
    nativeHost = container;
    return true;
}

void AdMediation::HideNative() {
    const AdSlotConfig* slot = firstSlotOf(AdType::Native);
    if (!slot) return;
    bool wasShowing = false;
    for (ADUnitBase* unit : unitsOf(slot->name)) {
        if (unit->state() != AdUnitState::Showing) continue;
        unit->HideNative();
        wasShowing = true;
    }
    nativeHost = nullptr;
    // The next show finds a fresh ad waiting.
    if (wasShowing) load(slot->name, AdType::Native);
}

void AdMediation::LoadNative(const std::string& slot) {
    load(slot, AdType::Native);
}

bool AdMediation::IsCrossPromoReady() const {
    return network.crossPromoReady();
}

bool AdMediation::ShowCrossPromo(engine::Node* container) {
    if (!network.showCrossPromo()) return false;
    crossPromoHost = container;
    return true;
}

void AdMediation::HideCrossPromo() {
    network.hideCrossPromo();
    crossPromoHost = nullptr;
}

void AdMediation::LoadReward(const std::string& slot) {
    load(slot, AdType::RewardedVideo);
}

void AdMediation::ShowBanner() {
    for (const AdSlotConfig& slot : cfg.slots) {
        if (slot.adType != AdType::Banner) continue;
        std::vector<ADUnitBase*> banners = unitsOf(slot.name);
        if (!banners.empty()) banners.front()->ShowBanner();
        return;
    }
}

void AdMediation::HideBanner() {
    for (const auto& unit : units)
        if (unit->info().adType == AdType::Banner) unit->HideBanner();
}

std::string AdMediation::SceneState(const std::string& slot) const {
    if (slot == CrossPromoSlot) {
        if (network.crossPromoVisible()) return adUnitStateName(AdUnitState::Showing);
        return network.crossPromoReady() ? adUnitStateName(AdUnitState::Ready) : "no fill";
    }
    if (!cfg.slot(slot)) return "no such slot";
    std::vector<ADUnitBase*> all = unitsOf(slot);
    for (AdUnitState wanted : {AdUnitState::Ready, AdUnitState::Showing, AdUnitState::Loading})
        for (ADUnitBase* unit : all)
            if (unit->state() == wanted) return adUnitStateName(wanted);
    for (ADUnitBase* unit : all)
        if (unit->state() == AdUnitState::Failed) return unit->lastError();
    return "not loaded";
}

void AdMediation::tick() {
    for (const auto& unit : units)
        unit->tick(clock);
}

void AdMediation::unitLoaded(ADUnitBase& unit, double delay) {
    const AdSlotConfig* slot = cfg.slot(unit.info().slot);
    // An answer after the unit gave up waiting is a late fill.
    bool late = slot && delay >= slot->loadTimeoutSeconds;
    stats.LogEventWithParam(late ? "ad_load_delay" : "ad_load_success",
                            {{"ad_type", std::string(adTypeName(unit.info().adType))},
                             {"code", unit.code()},
                             {"network", unit.info().network},
                             {"delay", delay}});
    if (unit.info().adType == AdType::RewardedVideo) rewardReady.notify(unit.info().slot);
}

void AdMediation::unitFailed(ADUnitBase& unit, const std::string& message, double delay) {
    engine::Log::debug("ad unit " + unit.code() + " failed: " + message);
    stats.LogEventWithParam("ad_load_failed",
                            {{"ad_type", std::string(adTypeName(unit.info().adType))},
                             {"code", unit.code()},
                             {"network", unit.info().network},
                             {"reason", message},
                             {"delay", delay}});
}

void AdMediation::unitImpression(ADUnitBase& unit) {
    engine::Log::debug("ad unit " + unit.code() + " on screen");
}

void AdMediation::unitClicked(ADUnitBase& unit) {
    if (unit.info().adType == AdType::RewardedVideo)
        rewardClick.notify(unit.info().slot);
    else if (unit.info().adType == AdType::Interstitial)
        interClick.notify(unit.info().slot);
    else if (unit.info().adType == AdType::Native)
        nativeClick.notify(unit.info().slot);
}

void AdMediation::unitRewarded(ADUnitBase& unit) {
    rewardComplete.notify(unit.info().slot);
}

void AdMediation::unitClosed(ADUnitBase& unit) {
    const std::string slot = unit.info().slot;
    if (unit.info().adType == AdType::Interstitial)
        interClose.notify(slot);
    else if (unit.info().adType == AdType::RewardedVideo)
        (unit.rewardEarned() ? rewardClose : rewardSkip).notify(slot);
}

}  // namespace game
