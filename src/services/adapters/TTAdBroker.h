#pragma once

#include "services/mediation/AdBroker.h"

namespace platform {
class TestAdNetwork;
}

namespace game {

// The ByteDance ad network, played on the desktop by the test network: it
// serves rewarded videos and interstitials once its SDK was started with the
// configuration's app id.
class TTAdBroker : public AdBroker {
public:
    explicit TTAdBroker(platform::TestAdNetwork& network) : network(network) {}

    void InitMob(const AdConfig& cfg) override;
    // Ad type 2: a rewarded video; 1: an interstitial; anything else: none.
    std::unique_ptr<ADUnitBase> GenUnit(const AdUnitInfo& info, const AdSlotConfig& slot,
                                        AdUnitHost& host) override;

    // The SDK answered its start-up with success.
    bool initialized() const { return sdkReady; }

private:
    platform::TestAdNetwork& network;
    bool sdkReady = false;
};

}  // namespace game
