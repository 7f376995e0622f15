#pragma once

#include <string>
#include <vector>

#include "services/mediation/AdConfig.h"

namespace game {

class AdUnitHost;

// Where a unit stands: nothing asked, a load on its way, an ad waiting to be
// shown, on screen, or failed and waiting for its next try.
enum class AdUnitState { Idle, Loading, Ready, Showing, Failed };

const char* adUnitStateName(AdUnitState state);

// One ad unit of the mediation: an ad unit id of one network, filled through
// that network's adapter. The base keeps the unit's state, gives up on a load
// that takes longer than its slot allows and tries a failed one again after
// the slot's back-off; adapters override the virtual operations to drive the
// network's own ad objects and forward the network's answers to the
// protected operations below.
class ADUnitBase {
public:
    explicit ADUnitBase(AdUnitHost& host) : host(host) {}
    virtual ~ADUnitBase() = default;
    ADUnitBase(const ADUnitBase&) = delete;
    ADUnitBase& operator=(const ADUnitBase&) = delete;

    void InitUint(const AdUnitInfo& info, const AdSlotConfig& slot);

    // Asks the network for an ad unless one is on its way, waiting or on
    // screen (a banner on screen may ask for a fresh one), or the unit failed
    // and waits for its next try, which comes as a backup request.
    void Request(bool isBackUp, const std::string& gameName);
    // The mediation's clock: a load past the slot's timeout fails with
    // "timeout"; a failed unit asks again once its back-off has passed.
    void tick(double now);

    // The virtual operations adapters override, calling the base first.
    virtual void Dispose();
    virtual void LoadAd();
    virtual void RebuildRawUnit();
    virtual void DisposeRawUnit();
    virtual void Show();
    virtual void HideBanner() {}
    virtual void ShowBanner() {}
    // A native ad's card goes down (the unit is idle again once it has).
    virtual void HideNative() {}
    // Runs on every tick of the mediation, after the unit's own timing.
    virtual void OnMainTick(double now) { (void)now; }

    const std::string& key() const { return unitInfo.key; }
    const std::string& code() const { return unitInfo.code; }
    const AdUnitInfo& info() const { return unitInfo; }
    AdUnitState state() const { return current; }
    bool isReady() const { return current == AdUnitState::Ready; }
    // The last failure: the network's message or "timeout".
    const std::string& lastError() const { return error; }
    // The video now showing (or last shown) was watched to its end.
    bool rewardEarned() const { return earned; }
    int failuresInARow() const { return failures; }

protected:
    // The network's answers, forwarded by the adapters.
    void OnLoaded();
    void OnError(const std::string& message);
    void OnClick();
    void OnImpression();
    void OnClose();
    void OnReward();

    AdUnitHost& host;

private:
    void fail(const std::string& message);

    AdUnitInfo unitInfo;
    double loadTimeoutSeconds = 15;
    std::vector<double> retrySeconds;
    AdUnitState current = AdUnitState::Idle;
    double loadStartedAt = 0;
    bool timedOut = false;
    double retryAt = 0;
    int failures = 0;
    bool earned = false;
    bool disposed = false;
    std::string error;
};

}  // namespace game
