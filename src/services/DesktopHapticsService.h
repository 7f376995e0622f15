#pragma once

#include "platform/DesktopHaptics.h"
#include "services/Haptics.h"

namespace game {

// The game's haptics on the desktop stand-in (recorded; a game controller rumbles).
class DesktopHapticsService : public Haptics {
public:
    explicit DesktopHapticsService(platform::DesktopHaptics& device) : device(device) {}
    void play(HapticKind kind) override {
        switch (kind) {
            case HapticKind::Selection:
                device.play(platform::HapticKind::Selection);
                break;
            case HapticKind::LightImpact:
                device.play(platform::HapticKind::LightImpact);
                break;
            case HapticKind::MediumImpact:
                device.play(platform::HapticKind::MediumImpact);
                break;
        }
    }

private:
    platform::DesktopHaptics& device;
};

}  // namespace game
