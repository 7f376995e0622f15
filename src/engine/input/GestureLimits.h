#pragma once

#include <algorithm>

namespace engine {

// The limits that tell a simple tap from a drag. The distance is given at the
// 1080 x 1920 reference screen and scales with the screen like the interface
// canvas does, so a tap feels the same on every phone.
struct GestureLimits {
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;
    // A press that moves farther than this from where it began is a drag.
    static constexpr float TapDistance = 20.0f;
    // A press released later than this after it began is no tap.
    static constexpr double TapTime = 0.5;

    // The tap distance in pixels on a screen of the given pixel size.
    static float tapDistanceFor(int screenWidth, int screenHeight) {
        float ratio = std::min(screenWidth / ReferenceWidth, screenHeight / ReferenceHeight);
        return TapDistance * (ratio > 0 ? ratio : 1.0f);
    }
};

}  // namespace engine
