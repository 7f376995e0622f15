#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/InstanceClaim.h"
#include "platform/AnalyticsBackend.h"
#include "services/AnalyticsBackendManager.h"
#include "services/EventParams.h"

namespace engine {
class Clock;
}

namespace game {

// The road to the analytics back end: until the back end has answered its
// dependency check, events and user properties wait in caches and callbacks
// in a queue; the answer runs the callbacks, then sets the cached properties
// and sends the cached events in order, and from then on everything goes
// straight through. Each of the three caches has a lock of its own, and an
// event logged while the cached ones are being sent waits for them, so the
// back end always sees events in the order they were logged, from whatever
// thread. Records are stamped with the wall clock when they are logged.
class AnalyticsBackendCache : public AnalyticsBackendManager {
public:
    AnalyticsBackendCache(platform::AnalyticsBackend& backend, const engine::Clock& clock);
    ~AnalyticsBackendCache() override;
    AnalyticsBackendCache(const AnalyticsBackendCache&) = delete;
    AnalyticsBackendCache& operator=(const AnalyticsBackendCache&) = delete;

    // Starts the back end's dependency check, once per run.
    void Initialize();
    // Runs the callback once the back end has answered (at once if it has),
    // starting the back end if it was not.
    void initialize(std::function<void(bool available)> callback) override;
    void setUserProperty(const std::string& name, const std::string& property) override;
    // Sends the event now, or once the back end is ready.
    void logEvent(const std::string& name, const EventParams& params);

    bool initialized() const { return isInitialized; }
    int dependencyStatus() const { return status; }

    // What waits for the back end now.
    struct Counts {
        std::size_t waitingCallbacks = 0;
        std::size_t cachedUserProperties = 0;
        std::size_t cachedEvents = 0;
    };
    Counts counts() const;

private:
    // The back end's answer: 0 means it can run.
    void onDependencies(int dependencyStatus);
    platform::AnalyticsRecord stamped(platform::AnalyticsRecord record) const;

    platform::AnalyticsBackend& backend;
    const engine::Clock& clock;
    // Answers that arrive after this cache is gone find it expired.
    std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);

    std::atomic<int> status = -1;
    std::atomic<bool> isInitialized = false;
    std::atomic<bool> hasInitialized = false;

    mutable std::mutex initializedMethodsLock;
    std::vector<std::function<void(bool available)>> initializedMethods;

    mutable std::mutex attrCacheLock;
    std::vector<platform::AnalyticsRecord> attrCache;
    bool attrFlushed = false;

    mutable std::mutex eventCacheLock;
    std::vector<platform::AnalyticsRecord> eventCache;
    bool eventsFlushed = false;
    // The game's analytics back end, held while this lives (a stand-in set before keeps it).
    engine::InstanceClaim<AnalyticsBackendManager> instanceClaim{Instance, this};
};

}  // namespace game
