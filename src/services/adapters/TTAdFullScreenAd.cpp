#include "services/adapters/TTAdFullScreenAd.h"

#include "services/adapters/TTAdBroker.h"

namespace game {

void TTAdFullScreenAd::Init(const AdUnitInfo& info, const AdSlotConfig& slot) {
    InitUint(info, slot);
    ad = std::make_unique<platform::TestAd>(network, kind, key());
    ad->onLoaded = [this] { OnLoaded(); };
    ad->onFailedToLoad = [this](const std::string& error) { OnError(error); };
    ad->onOpening = [this] { OnImpression(); };
    ad->onClicked = [this] { OnClick(); };
    ad->onUserEarnedReward = [this] { OnReward(); };
    ad->onClosed = [this] { OnClose(); };
}

void TTAdFullScreenAd::LoadAd() {
    if (!ad) return;
    ADUnitBase::LoadAd();
    if (!broker.initialized()) {
        OnError("the ttad SDK is not initialised");
        return;
    }
    ad->load();
}

void TTAdFullScreenAd::Show() {
    if (!ad || !ad->show()) return;
    ADUnitBase::Show();
}

void TTAdFullScreenAd::Dispose() {
    ad.reset();
    ADUnitBase::Dispose();
}

}  // namespace game
