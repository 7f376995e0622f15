#pragma once

namespace platform {

// The three taps the game asks the phone's haptics for.
enum class HapticKind { Selection, LightImpact, MediumImpact };

const char* hapticKindName(HapticKind kind);

}  // namespace platform
