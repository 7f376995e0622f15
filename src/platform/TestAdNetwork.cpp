#include "platform/TestAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "platform/TestAd.h"
#include "platform/TestBannerView.h"

namespace platform {

namespace {

// Game time is summed from frame steps; this much is "no time left".
constexpr double Epsilon = 1e-6;

}  // namespace

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
        case AdKind::Native:
            return "native";
    }
    return "?";
}

const char* adModeName(AdMode mode) {
    switch (mode) {
        case AdMode::Normal:
            return "normal";
        case AdMode::Ready:
            return "ready";
        case AdMode::Unready:
            return "unready";
        case AdMode::Skip:
            return "skip";
        case AdMode::Complete:
            return "complete";
    }
    return "?";
}

std::optional<AdMode> adModeFromName(std::string_view name) {
    for (AdMode mode :
         {AdMode::Normal, AdMode::Ready, AdMode::Unready, AdMode::Skip, AdMode::Complete})
        if (name == adModeName(mode)) return mode;
    return std::nullopt;
}

TestAdNetwork::Config TestAdNetwork::Config::fromSettings() {
    // The built-in defaults are the Config's own; a setting present replaces one.
    Config config;
    config.loadDelaySeconds =
        engine::Settings::getNumber("ads.loadDelaySeconds", config.loadDelaySeconds);
    config.rewardedSeconds =
        engine::Settings::getNumber("ads.rewardedSeconds", config.rewardedSeconds);
    config.interstitialSeconds =
        engine::Settings::getNumber("ads.interstitialSeconds", config.interstitialSeconds);
    config.paidMicros = static_cast<std::int64_t>(
        engine::Settings::getNumber("ads.paidMicros", static_cast<double>(config.paidMicros)));
    config.currency = engine::Settings::getString("ads.currency", config.currency);
    const char* defaultMode = adModeName(config.mode);
    std::string modeName = engine::Settings::getString("ads.mode", defaultMode);
    if (auto mode = adModeFromName(modeName))
        config.mode = *mode;
    else
        engine::Log::error("unknown ads.mode \"" + modeName + "\"; using " + defaultMode);
    return config;
}

TestAdNetwork::TestAdNetwork(Config config)
    : settings(std::move(config)), currentMode(settings.mode) {}

TestAdNetwork::~TestAdNetwork() = default;

void TestAdNetwork::initialize(const std::string& appId, const InitCallback& done) {
    if (!done) return;
    if (appId.empty())
        done(false, "no app id");
    else
        done(true, "test network ready for app " + appId);
}

bool TestAdNetwork::loadsAtOnce() const {
    return currentMode == AdMode::Ready || currentMode == AdMode::Skip ||
           currentMode == AdMode::Complete;
}

void TestAdNetwork::attach(TestAd& ad) {
    ad.serial = nextSerial++;
    ads.push_back(&ad);
}

void TestAdNetwork::detach(TestAd& ad) {
    std::erase(ads, &ad);
    // An ad destroyed while it shows leaves the screen without a word.
    if (showing == &ad) {
        showing = nullptr;
        shown = AdOverlay{};
    }
    if (nativeShown == &ad) nativeShown = nullptr;
}

void TestAdNetwork::detach(TestBannerView& view) {
    std::erase(banners, &view);
}

bool TestAdNetwork::attached(const TestAd* ad, std::uint64_t serial) const {
    return std::any_of(ads.begin(), ads.end(),
                       [&](const TestAd* a) { return a == ad && a->serial == serial; });
}

bool TestAdNetwork::present(TestAd& ad) {
    if (shown.visible) return false;
    ad.state = TestAd::State::Showing;
    double seconds =
        ad.kind() == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    seconds = std::max(0.0, seconds);
    shown =
        AdOverlay{true, ad.kind(), seconds, ad.kind() == AdKind::Rewarded || seconds <= Epsilon};
    showing = &ad;
    showElapsed = 0;
    // Copies: a callback may destroy the ad object.
    auto opening = ad.onOpening;
    auto paid = ad.onPaid;
    if (opening) opening();
    if (paid) paid(settings.paidMicros, settings.currency);
    return true;
}

bool TestAdNetwork::closeOverlay() {
    if (!shown.visible || !shown.canClose) return false;
    // A rewarded video closed before its countdown ended is a skip.
    finishShow(shown.kind == AdKind::Rewarded && shown.secondsLeft <= 0);
    return true;
}

bool TestAdNetwork::clickOverlay() {
    if (!showing) return false;
    auto clicked = showing->onClicked;
    if (clicked) clicked();
    return true;
}

bool TestAdNetwork::presentNative(TestAd& ad) {
    if (nativeShown) return false;
    ad.state = TestAd::State::Showing;
    nativeShown = &ad;
    auto opening = ad.onOpening;
    if (opening) opening();
    return true;
}

void TestAdNetwork::takeDownNative(TestAd& ad) {
    if (nativeShown != &ad) return;
    nativeShown = nullptr;
    ad.state = TestAd::State::Idle;
    auto closed = ad.onClosed;
    if (closed) closed();
}

bool TestAdNetwork::clickNative() {
    if (!nativeShown) return false;
    auto clicked = nativeShown->onClicked;
    if (clicked) clicked();
    return true;
}

bool TestAdNetwork::showCrossPromo() {
    if (!crossPromoReady()) return false;
    crossPromoShown = true;
    return true;
}

bool TestAdNetwork::clickCrossPromo() {
    if (!crossPromoShown) return false;
    auto clicked = onCrossPromoClicked;
    if (clicked) clicked();
    return true;
}

void TestAdNetwork::finishShow(bool earned) {
    TestAd* ad = showing;
    shown = AdOverlay{};
    showing = nullptr;
    if (!ad) return;
    ad->state = TestAd::State::Idle;
    auto rewarded = earned ? ad->onUserEarnedReward : nullptr;
    auto closed = ad->onClosed;
    if (rewarded) rewarded();
    if (closed) closed();
}

bool TestAdNetwork::bannerVisible() const {
    return std::any_of(banners.begin(), banners.end(),
                       [](const TestBannerView* view) { return view->isShown() && view->hasAd(); });
}

void TestAdNetwork::setMode(AdMode mode) {
    currentMode = mode;
    // A snapshot: callbacks may make and destroy ad objects.
    std::vector<std::pair<TestAd*, std::uint64_t>> current;
    for (TestAd* ad : ads)
        current.emplace_back(ad, ad->serial);
    for (auto [ad, serial] : current) {
        if (!attached(ad, serial)) continue;
        using State = TestAd::State;
        if (ad->state == State::Showing || ad->state == State::Idle) continue;
        if (mode == AdMode::Unready) {
            // A loaded ad is withdrawn; a load under way fails when its delay ends.
            if (ad->state == State::Loaded) ad->withdraw();
        } else if (loadsAtOnce()) {
            // Whatever was asked for is there at once.
            if (ad->state != State::Loaded) ad->startLoad();
        } else if (ad->state == State::Failed) {
            // Back to normal: ads that found no fill try again.
            ad->startLoad();
        }
    }
}

void TestAdNetwork::update(double dt) {
    dt = std::max(0.0, dt);
    // Only what was under way when the frame began advances by its step: an ad
    // shown or a load started from a callback during this update starts next frame.
    std::vector<std::pair<TestAd*, std::uint64_t>> loading;
    for (TestAd* ad : ads)
        if (ad->isLoading()) loading.emplace_back(ad, ad->serial);
    if (shown.visible) advanceOverlay(dt);
    for (auto [ad, serial] : loading)
        if (attached(ad, serial)) ad->advanceLoad(dt);
}

void TestAdNetwork::advanceOverlay(double dt) {
    // Test modes that close a shown ad by themselves do so at the first update.
    if (currentMode == AdMode::Skip || currentMode == AdMode::Complete) {
        finishShow(currentMode == AdMode::Complete && shown.kind == AdKind::Rewarded);
        return;
    }
    double duration =
        shown.kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    showElapsed += dt;
    shown.secondsLeft = std::max(0.0, duration - showElapsed);
    if (shown.secondsLeft <= Epsilon) {
        shown.secondsLeft = 0;
        shown.canClose = true;
    }
}

}  // namespace platform
