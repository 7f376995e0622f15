#include "services/adapters/GgoAdBroker.h"

#include "services/adapters/GgoInterstitialAd.h"
#include "services/adapters/GgoNativeAd.h"

namespace game {

std::unique_ptr<ADUnitBase> GgoAdBroker::GenUnit(const AdUnitInfo& info, const AdSlotConfig& slot,
                                                 AdUnitHost& host) {
    if (info.adType == AdType::Interstitial) {
        auto unit = std::make_unique<GgoInterstitialAd>(host, network);
        unit->Init(info, slot);
        return unit;
    }
    if (info.adType == AdType::Native) {
        auto unit = std::make_unique<GgoNativeAd>(host, network);
        unit->Init(info, slot);
        return unit;
    }
    return nullptr;
}

}  // namespace game
