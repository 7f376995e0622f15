#include "platform/TestBannerView.h"

#include <utility>

namespace platform {

TestBannerView::TestBannerView(TestAdNetwork& network, std::string adUnitId, int heightPoints)
    : network(network), unitId(std::move(adUnitId)), heightPoints(heightPoints) {
    network.attach(*this);
}

TestBannerView::~TestBannerView() {
    network.detach(*this);
}

bool TestBannerView::hasAd() const {
    return loaded && network.mode() != AdMode::Unready;
}

void TestBannerView::load() {
    // Banners fill at once, unless the network has nothing to give.
    loaded = network.mode() != AdMode::Unready;
    auto answer = loaded ? onLoaded : nullptr;
    auto failed = loaded ? nullptr : onFailed;
    if (answer) answer();
    if (failed) failed("no fill");
}

void TestBannerView::show(float x, float y) {
    (void)x;
    (void)y;
    // The strip is drawn along the bottom of the screen wherever it is placed.
    bool impression = !shownFlag && hasAd();
    shownFlag = true;
    auto seen = impression ? onImpression : nullptr;
    if (seen) seen();
}

void TestBannerView::hide() {
    shownFlag = false;
}

}  // namespace platform
