#include "services/adapters/GgoInterstitialAd.h"

#include "services/StatisticsController.h"
#include "services/mediation/AdUnitHost.h"

namespace game {

void GgoInterstitialAd::Init(const AdUnitInfo& info, const AdSlotConfig& slot) {
    InitUint(info, slot);
    InitInterstitial();
}

void GgoInterstitialAd::InitInterstitial() {
    interstitial.reset();
    interstitial =
        std::make_unique<platform::TestAd>(network, platform::AdKind::Interstitial, key());
    interstitial->onLoaded = [this] { OnLoaded(); };
    interstitial->onPaid = [this](std::int64_t valueMicros, const std::string& currencyCode) {
        host.statistics().LogAdRevenue(static_cast<double>(valueMicros) / 1000000.0, currencyCode,
                                       "inter", "admob", "");
    };
    interstitial->onFailedToLoad = [this](const std::string& error) { OnError(error); };
    interstitial->onOpening = [this] { OnImpression(); };
    interstitial->onClosed = [this] { OnClose(); };
    interstitial->onClicked = [this] { OnClick(); };
}

void GgoInterstitialAd::LoadAd() {
    if (!interstitial) return;
    // A fresh interstitial object for every request, as the network wants.
    InitInterstitial();
    ADUnitBase::LoadAd();
    interstitial->load();
}

void GgoInterstitialAd::Show() {
    if (!interstitial || !interstitial->show()) return;
    ADUnitBase::Show();
}

void GgoInterstitialAd::Dispose() {
    interstitial.reset();
    ADUnitBase::Dispose();
}

}  // namespace game
