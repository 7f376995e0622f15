#pragma once

#include <memory>

#include "services/mediation/AdConfig.h"

namespace game {

class ADUnitBase;
class AdUnitHost;

// One ad network as the mediation sees it: started once with the
// configuration, then asked for a unit of each ad unit that names it.
class AdBroker {
public:
    virtual ~AdBroker() = default;

    virtual void InitMob(const AdConfig& cfg) { (void)cfg; }
    // A unit ready to load, or none for an ad type the network does not serve.
    virtual std::unique_ptr<ADUnitBase> GenUnit(const AdUnitInfo& info, const AdSlotConfig& slot,
                                                AdUnitHost& host) = 0;
};

}  // namespace game
