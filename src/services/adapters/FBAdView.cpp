#include "services/adapters/FBAdView.h"

#include "engine/core/Log.h"
#include "services/adapters/FBAdBroker.h"
#include "services/mediation/AdUnitHost.h"

namespace game {

namespace {

// Where the banner goes: its bottom edge on the screen's, in points.
constexpr float BottomBannerY = 0;

}  // namespace

void FBAdView::Init(const AdUnitInfo& info, const AdSlotConfig& slot) {
    InitUint(info, slot);
    InitBanner();
}

void FBAdView::InitBanner() {
    // A view that found no fill the first time and never showed is kept as it is.
    if (bannerView && _isNoFillOn1stTime && !_hasShowed) return;
    bannerView.reset();
    _isNoFillOn1stTime = false;
    _hasShowed = false;
    bannerView = std::make_unique<platform::TestBannerView>(
        network, key(), platform::TestBannerView::StandardHeight);
    bannerView->onLoaded = [this] { OnBannerOk(); };
    bannerView->onFailed = [this](const std::string& error) { OnBannerFail(error); };
    bannerView->onClicked = [this] { OnClick(); };
    bannerView->onImpression = [this] { OnImpression(); };
}

void FBAdView::LoadAd() {
    if (!bannerView) return;
    ADUnitBase::LoadAd();
    bannerView->load();
}

void FBAdView::OnBannerOk() {
    OnLoaded();
    _hasShowed = true;
    _lastAutoRefreshSec = host.now();
    Show();
}

void FBAdView::OnBannerFail(const std::string& error) {
    _isNoFillOn1stTime = !_hasShowed;
    OnError(error);
}

void FBAdView::Show() {
    ADUnitBase::Show();
    if (bannerView) bannerView->show(0, BottomBannerY);
}

void FBAdView::ShowBanner() {
    if (!bannerView) InitBanner();
    LoadAd();
    Show();
    engine::Log::debug("ShowBanner:" + code());
}

void FBAdView::HideBanner() {
    if (!bannerView) return;
    RebuildRawUnit();
    bannerView.reset();
}

void FBAdView::OnAutoRefresh(double now) {
    if (!_hasShowed || now - _lastAutoRefreshSec < broker.autoRefreshBannerItv) return;
    _lastAutoRefreshSec = now;
    Request(false, info().slot);
}

void FBAdView::RebuildRawUnit() {
    ADUnitBase::RebuildRawUnit();
    InitBanner();
}

void FBAdView::DisposeRawUnit() {
    ADUnitBase::DisposeRawUnit();
    bannerView.reset();
}

void FBAdView::Dispose() {
    bannerView.reset();
    ADUnitBase::Dispose();
}

}  // namespace game
