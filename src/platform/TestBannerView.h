#pragma once

#include <functional>
#include <string>

#include "platform/TestAdNetwork.h"

namespace platform {

// A banner view of the test network for one ad unit id, as a network's SDK
// hands one out. A load answers at once: an ad, or "no fill" while the
// network has none. The network draws the banner strip while a shown view
// has an ad.
class TestBannerView {
public:
    // The standard banner height, in points.
    static constexpr int StandardHeight = 50;

    TestBannerView(TestAdNetwork& network, std::string adUnitId, int heightPoints);
    ~TestBannerView();
    TestBannerView(const TestBannerView&) = delete;
    TestBannerView& operator=(const TestBannerView&) = delete;

    void load();
    // Places the view: points from the screen's bottom-left corner.
    void show(float x, float y);
    void hide();

    bool hasAd() const;
    bool isShown() const { return shownFlag; }
    const std::string& adUnitId() const { return unitId; }
    int height() const { return heightPoints; }

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailed;
    std::function<void()> onClicked;
    std::function<void()> onImpression;

private:
    TestAdNetwork& network;
    std::string unitId;
    int heightPoints;
    bool loaded = false;
    bool shownFlag = false;
};

}  // namespace platform
