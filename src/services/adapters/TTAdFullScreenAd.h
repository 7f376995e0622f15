#pragma once

#include <memory>

#include "platform/TestAd.h"
#include "services/mediation/ADUnitBase.h"

namespace game {

class TTAdBroker;

// A rewarded-video or interstitial unit of the ByteDance ad network, bound to
// one ad object of the test network that is loaded again after every show.
// Nothing loads while the network's SDK has not started.
class TTAdFullScreenAd : public ADUnitBase {
public:
    TTAdFullScreenAd(AdUnitHost& host, platform::TestAdNetwork& network, const TTAdBroker& broker,
                     platform::AdKind kind)
        : ADUnitBase(host), network(network), broker(broker), kind(kind) {}

    void Init(const AdUnitInfo& info, const AdSlotConfig& slot);

    void Dispose() override;
    void LoadAd() override;
    void Show() override;

    std::unique_ptr<platform::TestAd> ad;

private:
    platform::TestAdNetwork& network;
    const TTAdBroker& broker;
    platform::AdKind kind;
};

}  // namespace game
