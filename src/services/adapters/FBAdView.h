#pragma once

#include <memory>

#include "platform/TestBannerView.h"
#include "services/mediation/ADUnitBase.h"

namespace game {

class FBAdBroker;

// A banner unit of the Meta ad network, bound to a banner view of the test
// network. A view whose first load found no fill is kept for the next try;
// a banner that has shown asks for a fresh ad every refresh interval.
class FBAdView : public ADUnitBase {
public:
    FBAdView(AdUnitHost& host, platform::TestAdNetwork& network, const FBAdBroker& broker)
        : ADUnitBase(host), network(network), broker(broker) {}

    // The unit's creation: the base's, then the banner view.
    void Init(const AdUnitInfo& info, const AdSlotConfig& slot);
    void InitBanner();

    void Dispose() override;
    void LoadAd() override;
    void RebuildRawUnit() override;
    void DisposeRawUnit() override;
    void Show() override;
    void HideBanner() override;
    void ShowBanner() override;
    void OnMainTick(double now) override { OnAutoRefresh(now); }
    void OnAutoRefresh(double now);

    bool _isNoFillOn1stTime = false;
    bool _hasShowed = false;
    double _lastAutoRefreshSec = 0;
    std::unique_ptr<platform::TestBannerView> bannerView;

private:
    void OnBannerOk();
    void OnBannerFail(const std::string& error);

    platform::TestAdNetwork& network;
    const FBAdBroker& broker;
};

}  // namespace game
