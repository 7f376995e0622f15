#pragma once

#include "services/mediation/AdBroker.h"

namespace platform {
class TestAdNetwork;
}

namespace game {

// The Google ad network, played on the desktop by the test network: it
// serves the interstitials.
class GgoAdBroker : public AdBroker {
public:
    explicit GgoAdBroker(platform::TestAdNetwork& network) : network(network) {}

    std::unique_ptr<ADUnitBase> GenUnit(const AdUnitInfo& info, const AdSlotConfig& slot,
                                        AdUnitHost& host) override;

private:
    platform::TestAdNetwork& network;
};

}  // namespace game
