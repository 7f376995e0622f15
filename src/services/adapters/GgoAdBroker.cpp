#include "services/adapters/GgoAdBroker.h"

#include "services/adapters/GgoInterstitialAd.h"

namespace game {

std::unique_ptr<ADUnitBase> GgoAdBroker::GenUnit(const AdUnitInfo& info, const AdSlotConfig& slot,
                                                 AdUnitHost& host) {
    if (info.adType != AdType::Interstitial) return nullptr;
    auto unit = std::make_unique<GgoInterstitialAd>(host, network);
    unit->Init(info, slot);
    return unit;
}

}  // namespace game
