#include "services/mediation/ADUnitBase.h"

#include "engine/core/Log.h"
#include "services/mediation/AdUnitHost.h"

namespace game {

const char* adUnitStateName(AdUnitState state) {
    switch (state) {
        case AdUnitState::Idle:
            return "idle";
        case AdUnitState::Loading:
            return "loading";
        case AdUnitState::Ready:
            return "ready";
        case AdUnitState::Showing:
            return "showing";
        case AdUnitState::Failed:
            return "failed";
    }
    return "?";
}

void ADUnitBase::InitUint(const AdUnitInfo& info, const AdSlotConfig& slot) {
    unitInfo = info;
    loadTimeoutSeconds = slot.loadTimeoutSeconds;
    retrySeconds = slot.retrySeconds;
}

void ADUnitBase::Request(bool isBackUp, const std::string& gameName) {
    if (disposed || current == AdUnitState::Loading) return;
    bool banner = unitInfo.adType == AdType::Banner;
    if (!banner && (current == AdUnitState::Ready || current == AdUnitState::Showing)) return;
    // A failed unit keeps to its back-off; its next try is the backup request.
    if (current == AdUnitState::Failed && !isBackUp) return;
    engine::Log::debug("request " + unitInfo.code + " for " + gameName +
                       (isBackUp ? " (retry)" : ""));
    LoadAd();
}

void ADUnitBase::tick(double now) {
    if (disposed) return;
    if (current == AdUnitState::Loading && now - loadStartedAt >= loadTimeoutSeconds - 1e-9) {
        // Given up on, though a late answer is still taken.
        timedOut = true;
        fail("timeout");
    } else if (current == AdUnitState::Failed && now >= retryAt) {
        current = AdUnitState::Idle;
        Request(true, unitInfo.slot);
    }
    OnMainTick(now);
}

void ADUnitBase::Dispose() {
    disposed = true;
    current = AdUnitState::Idle;
}

void ADUnitBase::LoadAd() {
    current = AdUnitState::Loading;
    loadStartedAt = host.now();
    timedOut = false;
}

void ADUnitBase::RebuildRawUnit() {
    // A new raw unit holds no ad, and nothing is tried again for the old one.
    current = AdUnitState::Idle;
    failures = 0;
}

void ADUnitBase::DisposeRawUnit() {
    if (current != AdUnitState::Showing) current = AdUnitState::Idle;
}

void ADUnitBase::Show() {
    // Only an ad that is there goes on screen (a banner stays on screen).
    if (current != AdUnitState::Ready) return;
    current = AdUnitState::Showing;
    earned = false;
}

void ADUnitBase::OnLoaded() {
    if (disposed || current == AdUnitState::Showing) return;
    double delay = host.now() - loadStartedAt;
    // A late answer to a load given up on still fills the unit.
    current = AdUnitState::Ready;
    failures = 0;
    error.clear();
    host.unitLoaded(*this, delay);
}

void ADUnitBase::OnError(const std::string& message) {
    if (disposed || current == AdUnitState::Showing) return;
    // The load was given up on already and counted as failed.
    if (current == AdUnitState::Failed && timedOut) return;
    fail(message);
}

void ADUnitBase::fail(const std::string& message) {
    double delay = host.now() - loadStartedAt;
    current = AdUnitState::Failed;
    error = message;
    ++failures;
    retryAt = host.now() + AdSlotConfig::retryAfter(retrySeconds, failures);
    host.unitFailed(*this, message, delay);
}

void ADUnitBase::OnClick() {
    if (!disposed) host.unitClicked(*this);
}

void ADUnitBase::OnImpression() {
    if (!disposed) host.unitImpression(*this);
}

void ADUnitBase::OnReward() {
    if (disposed) return;
    earned = true;
    host.unitRewarded(*this);
}

void ADUnitBase::OnClose() {
    if (disposed) return;
    current = AdUnitState::Idle;
    host.unitClosed(*this);
}

}  // namespace game
