#pragma once

#include "engine/core/InstanceClaim.h"
#include "platform/DesktopHaptics.h"
#include "services/Haptics.h"

namespace game {

// The game's haptics on the desktop stand-in (recorded; a game controller rumbles).
class DesktopHapticsService : public Haptics {
public:
    explicit DesktopHapticsService(platform::DesktopHaptics& device) : device(device) {}
    void play(HapticKind kind) override { device.play(kind); }

private:
    platform::DesktopHaptics& device;
    // The game's haptics, held while this lives (a stand-in set before keeps it).
    engine::InstanceClaim<Haptics> instanceClaim{Instance, this};
};

}  // namespace game
