#pragma once

#include "services/mediation/AdBroker.h"

namespace platform {
class TestAdNetwork;
}

namespace game {

// The Meta ad network, played on the desktop by the test network: it serves
// the banners.
class FBAdBroker : public AdBroker {
public:
    explicit FBAdBroker(platform::TestAdNetwork& network) : network(network) {}

    // Takes the banner refresh interval from the configuration.
    void InitMob(const AdConfig& cfg) override;
    std::unique_ptr<ADUnitBase> GenUnit(const AdUnitInfo& info, const AdSlotConfig& slot,
                                        AdUnitHost& host) override;

    // Seconds between two fresh ads of a banner on screen.
    double autoRefreshBannerItv = 30;

private:
    platform::TestAdNetwork& network;
};

}  // namespace game
