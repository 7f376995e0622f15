#pragma once

#include "engine/core/Link.h"

#include "platform/HapticKind.h"

namespace game {

// The game names the taps as the platform layer does.
using platform::HapticKind;

// The platform's haptics: one call per tap. The game asks only through
// ApplicationModel::MakeVibrate, which honours the vibration switch.
class Haptics {
public:
    // Claimed by the desktop haptics (DesktopHapticsService) while it lives; tests set stand-ins.
    static inline engine::Link<Haptics> Instance{"Haptics"};

    virtual ~Haptics() = default;
    virtual void play(HapticKind kind) = 0;
};

}  // namespace game
