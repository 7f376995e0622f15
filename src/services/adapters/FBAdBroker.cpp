#include "services/adapters/FBAdBroker.h"

#include "services/adapters/FBAdView.h"

namespace game {

void FBAdBroker::InitMob(const AdConfig& cfg) {
    autoRefreshBannerItv = cfg.bannerRefreshSeconds;
}

std::unique_ptr<ADUnitBase> FBAdBroker::GenUnit(const AdUnitInfo& info, const AdSlotConfig& slot,
                                                AdUnitHost& host) {
    if (info.adType != AdType::Banner) return nullptr;
    auto view = std::make_unique<FBAdView>(host, network, *this);
    view->Init(info, slot);
    return view;
}

}  // namespace game
