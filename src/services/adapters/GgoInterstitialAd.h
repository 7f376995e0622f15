#pragma once

#include <memory>

#include "platform/TestAd.h"
#include "services/mediation/ADUnitBase.h"

namespace game {

// An interstitial unit of the Google ad network, bound to the test network's
// interstitials. Every load makes a fresh interstitial object, and every paid
// impression is reported as ad revenue.
class GgoInterstitialAd : public ADUnitBase {
public:
    GgoInterstitialAd(AdUnitHost& host, platform::TestAdNetwork& network)
        : ADUnitBase(host), network(network) {}

    // The unit's creation: the base's, then the first interstitial object.
    void Init(const AdUnitInfo& info, const AdSlotConfig& slot);
    void InitInterstitial();

    void Dispose() override;
    void LoadAd() override;
    void Show() override;

    std::unique_ptr<platform::TestAd> interstitial;

private:
    platform::TestAdNetwork& network;
};

}  // namespace game
