#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Gesture.h"

namespace game {

// The calls a level makes into the features around the board (play screen,
// tightening, hint, ads, analytics, tutorial, tray). Each one does nothing
// until the scene assembly wires the real feature in.
struct LevelHooks {
    using Params = std::vector<std::pair<std::string, std::string>>;

    // Play screen: start the level clock with this many seconds.
    std::function<void(int seconds)> playShow = [](int) {};
    // Tightening directions of the level ("0", "xy_1", ...).
    std::function<void(const std::string& tighten)> initMoveDirs = [](const std::string&) {};
    // Idle hint cycle.
    std::function<void()> autoHint = [] {};
    // Interstitial pacing: the in-level timer and a show request by placement.
    std::function<void()> countDownInterAd = [] {};
    std::function<void(const std::string& placement)> showInterAD = [](const std::string&) {};
    // Advertising façade: show the banner.
    std::function<void()> showBanner = [] {};
    // Analytics event with text parameters.
    std::function<void(const std::string& name, const Params& params)> logEvent =
        [](const std::string&, const Params&) {};
    // First tutorial: point at this canvas position.
    std::function<void(float x, float y)> startTutor1 = [](float, float) {};
    // Play screen: close the second tutorial's pointer.
    std::function<void()> tutor2Finished = [] {};
    // The tray's tap handling.
    std::function<void(const engine::Gesture&)> onTap = [](const engine::Gesture&) {};
    // Size of the interface canvas, in canvas units.
    std::function<glm::vec2()> canvasSize = [] { return glm::vec2(1080, 1920); };
    // Engine switches taken when the game scene starts.
    std::function<void(bool enabled)> setMultiTouch = [](bool) {};
    std::function<void(int fps)> setTargetFrameRate = [](int) {};
};

}  // namespace game
