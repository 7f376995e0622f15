#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <string>

namespace game {

// The analytics back end as far as the game sees it: user properties, and
// work to run once the back end is ready.
class AnalyticsBackendManager {
public:
    // Claimed by the back end's cache (AnalyticsBackendCache) while it lives; tests set stand-ins.
    static inline engine::Link<AnalyticsBackendManager> Instance{"AnalyticsBackendManager"};

    virtual ~AnalyticsBackendManager() = default;

    // Sets a user property now, or once the back end is ready.
    static void SetUserProperty(const std::string& name, const std::string& property) {
        Instance->setUserProperty(name, property);
    }
    // Runs `callback(available)` once the back end has answered whether it can
    // run (at once when it already has).
    static void Initialize(std::function<void(bool available)> callback) {
        Instance->initialize(std::move(callback));
    }

protected:
    virtual void setUserProperty(const std::string& name, const std::string& property) = 0;
    virtual void initialize(std::function<void(bool available)> callback) = 0;
};

}  // namespace game
