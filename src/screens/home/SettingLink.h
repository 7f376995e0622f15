#pragma once

#include "engine/core/Log.h"

namespace game {

// The settings pop-up as the home screen opens it.
class SettingLink {
public:
    virtual ~SettingLink() = default;
    virtual void Show() = 0;
};

// Until the settings are built: logs the request.
class SettingStandIn : public SettingLink {
public:
    void Show() override { engine::Log::debug("settings: Show"); }
};

}  // namespace game
