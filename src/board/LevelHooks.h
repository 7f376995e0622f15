#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Gesture.h"

namespace game {

// The calls a level makes into the features around the board (play screen,
// tightening, ads, analytics, tutorial, tray, sound). Each one does nothing
// until the scene assembly wires the real feature in.
struct LevelHooks {
    using Params = std::vector<std::pair<std::string, std::string>>;

    // Play screen: start the level clock with this many seconds.
    std::function<void(int seconds)> playShow = [](int) {};
    // Tightening directions of the level ("0", "xy_1", ...).
    std::function<void(const std::string& tighten)> initMoveDirs = [](const std::string&) {};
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

    // hint, undo and ad pacing
    // Play screen: enable or grey out the hint and undo buttons.
    std::function<void(bool canHint)> setHintState = [](bool) {};
    std::function<void(bool canUndo)> setUndoState = [](bool) {};
    // The sound player: one named sound at pitch 1 and volume 1.
    std::function<void(const std::string& name)> playSound = [](const std::string&) {};
};

}  // namespace game
