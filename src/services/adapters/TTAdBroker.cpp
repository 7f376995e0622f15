#include "services/adapters/TTAdBroker.h"

#include "engine/core/Log.h"
#include "platform/TestAdNetwork.h"
#include "services/adapters/TTAdFullScreenAd.h"

namespace game {

void TTAdBroker::InitMob(const AdConfig& cfg) {
    if (cfg.ttadApp.empty() || cfg.ttadApp == "0") {
        engine::Log::error("ttadApp of adconfig is null or empty or 0, this should not happen");
        return;
    }
    network.initialize(cfg.ttadApp, [this](bool success, const std::string& message) {
        sdkReady = success;
        engine::Log::info(std::string("success:") + (success ? "True" : "False") +
                          " message:" + message);
    });
}

std::unique_ptr<ADUnitBase> TTAdBroker::GenUnit(const AdUnitInfo& info, const AdSlotConfig& slot,
                                                AdUnitHost& host) {
    platform::AdKind kind;
    if (info.adType == AdType::RewardedVideo)
        kind = platform::AdKind::Rewarded;
    else if (info.adType == AdType::Interstitial)
        kind = platform::AdKind::Interstitial;
    else
        return nullptr;
    auto unit = std::make_unique<TTAdFullScreenAd>(host, network, *this, kind);
    unit->Init(info, slot);
    return unit;
}

}  // namespace game
