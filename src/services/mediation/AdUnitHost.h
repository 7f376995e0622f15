#pragma once

#include <string>

namespace game {

class ADUnitBase;
class StatisticsController;

// What an ad unit tells the mediation that owns it, and the two things it asks
// of it: the time and the analytics. Every call comes on the main thread.
class AdUnitHost {
public:
    virtual ~AdUnitHost() = default;

    // Seconds on the mediation's clock.
    virtual double now() const = 0;
    // Where a unit reports what the network tells it alone (a paid impression).
    virtual StatisticsController& statistics() = 0;

    // A load answered (delay: seconds since it was asked for, also when the
    // answer comes after the unit gave up waiting) or failed.
    virtual void unitLoaded(ADUnitBase& unit, double delay) = 0;
    virtual void unitFailed(ADUnitBase& unit, const std::string& message, double delay) = 0;
    virtual void unitImpression(ADUnitBase& unit) = 0;
    virtual void unitClicked(ADUnitBase& unit) = 0;
    // A rewarded video was watched to its end; its close follows.
    virtual void unitRewarded(ADUnitBase& unit) = 0;
    virtual void unitClosed(ADUnitBase& unit) = 0;
};

}  // namespace game
