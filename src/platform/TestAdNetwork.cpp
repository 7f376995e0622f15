#include "platform/TestAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"

namespace platform {

namespace {

// Game time is summed from frame steps; this much is "no time left".
constexpr double Epsilon = 1e-6;
constexpr const char* NoFill = "no fill";

bool readyAtOnce(AdMode mode) {
    return mode == AdMode::Ready || mode == AdMode::Skip || mode == AdMode::Complete;
}

}  // namespace

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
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

const char* adEventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded:
            return "loaded";
        case AdEventType::Shown:
            return "shown";
        case AdEventType::Closed:
            return "closed";
        case AdEventType::Rewarded:
            return "rewarded";
        case AdEventType::Failed:
            return "failed";
    }
    return "?";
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
    const char* defaultMode = adModeName(config.mode);
    std::string modeName = engine::Settings::getString("ads.mode", defaultMode);
    if (auto mode = adModeFromName(modeName))
        config.mode = *mode;
    else
        engine::Log::error("unknown ads.mode \"" + modeName + "\"; using " + defaultMode);
    return config;
}

TestAdNetwork::TestAdNetwork(Config config) : config(config), currentMode(config.mode) {
    // The test modes that are always ready have both units loaded from the start.
    if (readyAtOnce(currentMode)) interstitial.state = rewarded.state = UnitState::Ready;
}

void TestAdNetwork::load(AdKind kind) {
    if (kind == AdKind::Banner) return;
    UnitState state = unit(kind).state;
    if (state == UnitState::Idle || state == UnitState::Failed) startLoad(kind);
}

bool TestAdNetwork::isReady(AdKind kind) const {
    return kind != AdKind::Banner && unit(kind).state == UnitState::Ready &&
           currentMode != AdMode::Unready;
}

bool TestAdNetwork::isLoading(AdKind kind) const {
    return kind != AdKind::Banner && unit(kind).state == UnitState::Loading;
}

void TestAdNetwork::startLoad(AdKind kind) {
    Unit& u = unit(kind);
    if (readyAtOnce(currentMode)) {
        u.state = UnitState::Ready;
        emit(AdEventType::Loaded, kind);
        return;
    }
    u.state = UnitState::Loading;
    u.loadLeft = config.loadDelaySeconds;
    // A zero delay answers at once rather than at the next frame.
    advanceLoad(kind, 0);
}

void TestAdNetwork::advanceLoad(AdKind kind, double dt) {
    Unit& u = unit(kind);
    if (u.state != UnitState::Loading) return;
    u.loadLeft -= dt;
    if (u.loadLeft > Epsilon) return;
    if (currentMode == AdMode::Unready) {
        u.state = UnitState::Failed;
        emit(AdEventType::Failed, kind, NoFill);
    } else {
        u.state = UnitState::Ready;
        emit(AdEventType::Loaded, kind);
    }
}

bool TestAdNetwork::show(AdKind kind, ClosedCallback onClosed) {
    if (!isReady(kind) || shown.visible) return false;
    unit(kind).state = UnitState::Showing;
    double seconds = kind == AdKind::Rewarded ? config.rewardedSeconds : config.interstitialSeconds;
    seconds = std::max(0.0, seconds);
    shown = AdOverlay{true, kind, seconds, kind == AdKind::Rewarded || seconds <= Epsilon};
    showElapsed = 0;
    pendingClosed = std::move(onClosed);
    emit(AdEventType::Shown, kind);
    return true;
}

AdOverlay TestAdNetwork::overlay() const {
    return shown;
}

bool TestAdNetwork::closeOverlay() {
    if (!shown.visible || !shown.canClose) return false;
    // A rewarded video closed before its countdown ended is a skip.
    finishShow(shown.kind == AdKind::Rewarded && shown.secondsLeft <= 0);
    return true;
}

void TestAdNetwork::finishShow(bool earned) {
    AdKind kind = shown.kind;
    shown = AdOverlay{};
    unit(kind).state = UnitState::Idle;
    ClosedCallback callback = std::move(pendingClosed);
    pendingClosed = nullptr;

    if (earned) emit(AdEventType::Rewarded, kind);
    emit(AdEventType::Closed, kind);
    // The unit reloads before the caller hears of the close, so a caller may
    // show the next one at once when the network answers at once.
    load(kind);
    if (callback) callback(earned);
}

void TestAdNetwork::showBanner() {
    if (bannerWanted) return;
    bannerWanted = true;
    if (bannerVisible())
        emit(AdEventType::Shown, AdKind::Banner);
    else
        emit(AdEventType::Failed, AdKind::Banner, NoFill);
}

void TestAdNetwork::hideBanner() {
    if (!bannerWanted) return;
    bool wasVisible = bannerVisible();
    bannerWanted = false;
    if (wasVisible) emit(AdEventType::Closed, AdKind::Banner);
}

void TestAdNetwork::setMode(AdMode mode) {
    bool bannerBefore = bannerVisible();
    currentMode = mode;
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        Unit& u = unit(kind);
        if (u.state == UnitState::Showing) continue;
        if (mode == AdMode::Unready) {
            // A loaded ad is withdrawn; a load under way fails when its delay ends.
            if (u.state == UnitState::Ready) {
                u.state = UnitState::Failed;
                emit(AdEventType::Failed, kind, NoFill);
            }
        } else if (readyAtOnce(mode)) {
            if (u.state != UnitState::Ready) startLoad(kind);
        } else if (u.state == UnitState::Failed) {
            // Back to normal: units that found no fill try again.
            startLoad(kind);
        }
    }
    if (bannerVisible() != bannerBefore)
        emit(bannerVisible() ? AdEventType::Shown : AdEventType::Closed, AdKind::Banner);
}

void TestAdNetwork::update(double dt) {
    dt = std::max(0.0, dt);
    // Only what was under way when the frame began advances by its step: an ad
    // shown or a reload started from a listener during this update starts next frame.
    bool interstitialLoading = isLoading(AdKind::Interstitial);
    bool rewardedLoading = isLoading(AdKind::Rewarded);
    if (shown.visible) advanceOverlay(dt);
    if (interstitialLoading) advanceLoad(AdKind::Interstitial, dt);
    if (rewardedLoading) advanceLoad(AdKind::Rewarded, dt);
}

void TestAdNetwork::advanceOverlay(double dt) {
    // Test modes that close a shown ad by themselves do so at the first update.
    if (currentMode == AdMode::Skip || currentMode == AdMode::Complete) {
        finishShow(currentMode == AdMode::Complete && shown.kind == AdKind::Rewarded);
        return;
    }
    double duration =
        shown.kind == AdKind::Rewarded ? config.rewardedSeconds : config.interstitialSeconds;
    showElapsed += dt;
    shown.secondsLeft = std::max(0.0, duration - showElapsed);
    if (shown.secondsLeft <= Epsilon) {
        shown.secondsLeft = 0;
        shown.canClose = true;
    }
}

void TestAdNetwork::emit(AdEventType type, AdKind kind, std::string message) {
    listeners.notify(AdEvent{type, kind, std::move(message)});
}

}  // namespace platform
