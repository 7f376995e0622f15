#include "services/AnalyticsBackendCache.h"

#include "engine/core/Clock.h"

namespace game {

AnalyticsBackendCache::AnalyticsBackendCache(platform::AnalyticsBackend& backend,
                                             const engine::Clock& clock)
    : backend(backend), clock(clock) {}

AnalyticsBackendCache::~AnalyticsBackendCache() = default;

void AnalyticsBackendCache::Initialize() {
    if (hasInitialized.exchange(true)) return;
    backend.checkDependencies([alive = std::weak_ptr<bool>(lifetime), this](int answer) {
        if (alive.lock()) onDependencies(answer);
    });
}

void AnalyticsBackendCache::initialize(std::function<void(bool available)> callback) {
    {
        std::unique_lock lock(initializedMethodsLock);
        if (!isInitialized) {
            initializedMethods.push_back(std::move(callback));
            lock.unlock();
            Initialize();
            return;
        }
    }
    if (callback) callback(status == 0);
}

void AnalyticsBackendCache::onDependencies(int dependencyStatus) {
    // The waiting callbacks are taken out under the lock and run outside it,
    // so that one may ask the back end for more without waiting on itself.
    std::vector<std::function<void(bool available)>> waiting;
    {
        std::lock_guard lock(initializedMethodsLock);
        status = dependencyStatus;
        isInitialized = true;
        waiting.swap(initializedMethods);
    }
    for (auto& callback : waiting)
        if (callback) callback(dependencyStatus == 0);
    {
        std::lock_guard lock(attrCacheLock);
        for (auto& property : attrCache)
            backend.send(std::move(property));
        attrCache.clear();
        attrFlushed = true;
    }
    {
        std::lock_guard lock(eventCacheLock);
        for (auto& event : eventCache)
            backend.send(std::move(event));
        eventCache.clear();
        eventsFlushed = true;
    }
}

void AnalyticsBackendCache::setUserProperty(const std::string& name, const std::string& property) {
    auto record = stamped(platform::AnalyticsRecord::userProperty(name, property));
    std::lock_guard lock(attrCacheLock);
    if (attrFlushed)
        backend.send(std::move(record));
    else
        attrCache.push_back(std::move(record));
}

void AnalyticsBackendCache::logEvent(const std::string& name, const EventParams& params) {
    auto record = stamped(platform::AnalyticsRecord::event(name, params.items()));
    // Sent under the lock, so no event overtakes the cached ones or another thread's.
    std::lock_guard lock(eventCacheLock);
    if (eventsFlushed)
        backend.send(std::move(record));
    else
        eventCache.push_back(std::move(record));
}

AnalyticsBackendCache::Counts AnalyticsBackendCache::counts() const {
    Counts counts;
    {
        std::lock_guard lock(initializedMethodsLock);
        counts.waitingCallbacks = initializedMethods.size();
    }
    {
        std::lock_guard lock(attrCacheLock);
        counts.cachedUserProperties = attrCache.size();
    }
    std::lock_guard lock(eventCacheLock);
    counts.cachedEvents = eventCache.size();
    return counts;
}

platform::AnalyticsRecord AnalyticsBackendCache::stamped(platform::AnalyticsRecord record) const {
    record.utcMilliseconds = clock.utcMilliseconds();
    record.localTime = clock.localNow().toString();
    return record;
}

}  // namespace game
