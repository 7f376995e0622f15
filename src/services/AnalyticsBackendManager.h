#pragma once

#include <string>

namespace game {

// The analytics back end as far as the game sees it: user properties.
class AnalyticsBackendManager {
public:
    // Set by the scene assembly; empty in tests that do not need it.
    static inline AnalyticsBackendManager* Instance = nullptr;

    virtual ~AnalyticsBackendManager() = default;

    // Sets a user property on the current back end; nothing without one.
    static void SetUserProperty(const std::string& name, const std::string& property) {
        if (Instance) Instance->setUserProperty(name, property);
    }

protected:
    virtual void setUserProperty(const std::string& name, const std::string& property) = 0;
};

}  // namespace game
