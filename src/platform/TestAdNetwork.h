#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TestBannerView;
class TestAd;

// The ad formats: two full-screen kinds, the banner and the native card.
enum class AdKind { Interstitial, Rewarded, Banner, Native };

// How the test network answers.
//   Normal   - loads take the load delay; shown ads wait for the close button.
//   Ready    - every ad loads at once, also the ones asked for earlier.
//   Unready  - nothing ever loads: loads fail with "no fill" after the load
//              delay, and ads already loaded are withdrawn.
//   Skip     - loads at once; a shown ad closes itself at the next update, unrewarded.
//   Complete - loads at once; a shown ad closes itself at the next update, a
//              rewarded video with its reward.
enum class AdMode { Normal, Ready, Unready, Skip, Complete };

// What the full-screen test ad shows, for the interface layer to draw.
// A rewarded video offers its close button from the start (closing early skips
// it); an interstitial offers it once its countdown is over.
struct AdOverlay {
    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    double secondsLeft = 0;
    bool canClose = false;
};

const char* adKindName(AdKind kind);
const char* adModeName(AdMode mode);
std::optional<AdMode> adModeFromName(std::string_view name);

// An ad network in the test mode of a real SDK. The game makes its ad objects
// (TestAd, TestBannerView) for ad unit ids, as it would with a network's SDK;
// the network loads them after a short delay, shows one labelled full-screen
// test ad at a time with a countdown, one native card at a time, and pays a
// fixed amount for each interstitial shown. It also serves the publisher's
// own cross-promotion card, which needs no load: it is there unless the
// network is unready. A tap on any test ad's body is a click; it opens
// nothing. Everything advances in update(dt) on game time from the frame
// loop; every callback runs on the calling thread.
class TestAdNetwork {
public:
    struct Config {
        double loadDelaySeconds = 1.5;
        double rewardedSeconds = 5;
        double interstitialSeconds = 3;
        AdMode mode = AdMode::Normal;
        // What one interstitial shown earns, in millionths of the currency.
        std::int64_t paidMicros = 12000;
        std::string currency = "USD";

        // Each field from its setting, else the default above: "ads.loadDelaySeconds",
        // "ads.rewardedSeconds", "ads.interstitialSeconds", "ads.mode",
        // "ads.paidMicros", "ads.currency".
        static Config fromSettings();
    };
    using InitCallback = std::function<void(bool success, const std::string& message)>;

    TestAdNetwork() : TestAdNetwork(Config::fromSettings()) {}
    explicit TestAdNetwork(Config config);
    ~TestAdNetwork();
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    // The SDK's start-up for an app: answers at once, failing for an empty id.
    void initialize(const std::string& appId, const InitCallback& done);

    // The full-screen ad now on screen, and its close button. closeOverlay is
    // false when there is nothing to close or the button is not offered yet.
    AdOverlay overlay() const { return shown; }
    bool closeOverlay();
    // A tap on the ad itself (the advertiser's link): false with none on screen.
    bool clickOverlay();

    // The native card on show, and a tap on it: false with none up.
    bool nativeVisible() const { return nativeShown != nullptr; }
    bool clickNative();

    // The cross-promotion card: ready unless the network is unready; one
    // shows at a time. showCrossPromo is false when none is ready.
    bool crossPromoReady() const { return currentMode != AdMode::Unready; }
    bool showCrossPromo();
    void hideCrossPromo() { crossPromoShown = false; }
    bool crossPromoVisible() const { return crossPromoShown; }
    // A tap on the card: false with none up.
    bool clickCrossPromo();
    std::function<void()> onCrossPromoClicked;

    // A banner view was asked to show and has an ad.
    bool bannerVisible() const;

    // Switches behaviour at run time (the simulator's "ads ready|unready|skip|complete").
    void setMode(AdMode mode);
    AdMode mode() const { return currentMode; }
    const Config& config() const { return settings; }

    void update(double dt);

private:
    friend class TestAd;
    friend class TestBannerView;

    // The ad objects register themselves while they live.
    void attach(TestAd& ad);
    void detach(TestAd& ad);
    void attach(TestBannerView& view) { banners.push_back(&view); }
    void detach(TestBannerView& view);
    bool loadsAtOnce() const;
    // Puts a loaded ad on screen; false when another one is up.
    bool present(TestAd& ad);
    // Puts a loaded native ad's card up; false when another card is up.
    bool presentNative(TestAd& ad);
    void takeDownNative(TestAd& ad);
    void finishShow(bool earned);
    void advanceOverlay(double dt);
    bool attached(const TestAd* ad, std::uint64_t serial) const;

    Config settings;
    AdMode currentMode;
    std::vector<TestAd*> ads;
    std::vector<TestBannerView*> banners;
    std::uint64_t nextSerial = 1;

    // The full-screen ad now showing.
    AdOverlay shown;
    TestAd* showing = nullptr;
    double showElapsed = 0;

    // The native card and the cross-promotion card now up.
    TestAd* nativeShown = nullptr;
    bool crossPromoShown = false;
};

}  // namespace platform
