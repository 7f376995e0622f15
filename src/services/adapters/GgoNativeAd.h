#pragma once

#include <memory>

#include "platform/TestAd.h"
#include "services/mediation/ADUnitBase.h"

namespace game {

// A native ad unit of the Google ad network, bound to the test network's
// native ads: a small card a screen hosts, shown until it is hidden. Every
// load makes a fresh native ad object, as with the network's interstitials.
class GgoNativeAd : public ADUnitBase {
public:
    GgoNativeAd(AdUnitHost& host, platform::TestAdNetwork& network)
        : ADUnitBase(host), network(network) {}

    // The unit's creation: the base's, then the first native ad object.
    void Init(const AdUnitInfo& info, const AdSlotConfig& slot);
    void InitNative();

    void Dispose() override;
    void LoadAd() override;
    void Show() override;
    void HideNative() override;

    std::unique_ptr<platform::TestAd> nativeAd;

private:
    platform::TestAdNetwork& network;
};

}  // namespace game
