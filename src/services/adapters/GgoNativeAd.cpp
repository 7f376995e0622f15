#include "services/adapters/GgoNativeAd.h"

namespace game {

void GgoNativeAd::Init(const AdUnitInfo& info, const AdSlotConfig& slot) {
    InitUint(info, slot);
    InitNative();
}

void GgoNativeAd::InitNative() {
    nativeAd.reset();
    nativeAd = std::make_unique<platform::TestAd>(network, platform::AdKind::Native, key());
    nativeAd->onLoaded = [this] { OnLoaded(); };
    nativeAd->onFailedToLoad = [this](const std::string& error) { OnError(error); };
    nativeAd->onOpening = [this] { OnImpression(); };
    nativeAd->onClicked = [this] { OnClick(); };
    nativeAd->onClosed = [this] { OnClose(); };
}

void GgoNativeAd::LoadAd() {
    if (!nativeAd) return;
    InitNative();
    ADUnitBase::LoadAd();
    nativeAd->load();
}

void GgoNativeAd::Show() {
    if (!nativeAd || !nativeAd->show()) return;
    ADUnitBase::Show();
}

void GgoNativeAd::HideNative() {
    if (nativeAd) nativeAd->hide();
}

void GgoNativeAd::Dispose() {
    nativeAd.reset();
    ADUnitBase::Dispose();
}

}  // namespace game
