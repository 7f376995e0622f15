#pragma once

#include "engine/core/InstanceClaim.h"
#include "engine/core/Log.h"

namespace game {

// The settings pop-up as the home screen opens it.
class SettingLink {
public:
    static inline SettingLink* Instance = nullptr;
    virtual ~SettingLink() = default;
    virtual void Show() = 0;
};

// Until the settings are built: logs the request.
class SettingStandIn : public SettingLink {
public:
    void Show() override { engine::Log::debug("settings: Show"); }

private:
    engine::InstanceClaim<SettingLink> handle{SettingLink::Instance, this};
};

}  // namespace game
