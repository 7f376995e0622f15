#pragma once

#include <vector>

#include "services/Haptics.h"

namespace game {

// Haptics that only remember which taps were asked for, in order.
class RecordingHaptics : public Haptics {
public:
    void play(HapticKind kind) override { played.push_back(kind); }

    std::vector<HapticKind> played;
};

}  // namespace game
