#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/GameConstant.h"
#include "data/PlayerValues.h"

namespace game {

// The player's comfort settings, stored as player values: reduced motion and
// larger text. A setting the player never touched follows the system's wish
// (platform::systemComfort); once switched in the settings, the player's
// choice holds.
class ComfortSettings {
public:
    static constexpr const char* ReducedMotionKey = GameConstant::ReducedMotionSwitch;
    static constexpr const char* LargerTextKey = GameConstant::LargerTextSwitch;
    // Every text is drawn this much larger while larger text is on.
    static constexpr float LargerTextScale = 1.25f;
    // With reduced motion, what only decorates ends in this time at most.
    static constexpr float ReducedMotionSeconds = 0.15f;

    static bool reducedMotion();
    static void setReducedMotion(bool on);
    static bool largerText();
    static void setLargerText(bool on);
    static float textScale() { return largerText() ? LargerTextScale : 1.0f; }

    // A decorative animation's length: as designed, or at most
    // ReducedMotionSeconds with reduced motion. Never use it for a time the
    // board waits on.
    static float decorative(float seconds);

    // Tests stand in for the system's wish; empty: ask the platform.
    static void overrideSystemWish(std::function<bool(std::string_view key)> wish);

private:
    static bool readChoice(PlayerValue value);
};

}  // namespace game
