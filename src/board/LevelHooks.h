#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Gesture.h"

namespace engine {
class Node;
class Sequence;
}  // namespace engine

namespace game {

// The calls a level makes into the features around the board (play screen,
// ads, analytics, tutorial, revive, victory). Each one does nothing, or
// writes what was asked to the debug log, until the scene assembly wires the
// real feature in.
struct LevelHooks {
    using Params = std::vector<std::pair<std::string, std::string>>;

    // Play screen: start the level clock with this many seconds.
    std::function<void(int seconds)> playShow = [](int) {};
    // Advertising façade: show the banner.
    std::function<void()> showBanner = [] {};
    // Analytics event with text parameters.
    std::function<void(const std::string& name, const Params& params)> logEvent =
        [](const std::string&, const Params&) {};
    // First tutorial: point at this canvas position.
    std::function<void(float x, float y)> startTutor1 = [](float, float) {};
    // Play screen: close the second tutorial's pointer.
    std::function<void()> tutor2Finished = [] {};
    // A level's cubes are placed (allCubes holds them in build order).
    std::function<void(int lvid)> levelBuilt = [](int) {};
    // Size of the interface canvas, in canvas units.
    std::function<glm::vec2()> canvasSize = [] { return glm::vec2(1080, 1920); };
    // Engine switches taken when the game scene starts.
    std::function<void(bool enabled)> setMultiTouch = [](bool) {};
    std::function<void(int fps)> setTargetFrameRate = [](int) {};

    // --- tray, end of level and tightening
    // Play screen: stop the level clock (the tray is full).
    std::function<void()> pauseTimeCD = [] { engine::Log::debug("play screen: pause the clock"); };
    // Play screen: a merge counts one combo step.
    std::function<void()> calcuCombo = [] { engine::Log::debug("play screen: count a combo"); };
    // Play screen: fly a star from a merging cube (order 1 to 3).
    std::function<void(glm::vec3 position, int order)> flyStar = [](glm::vec3, int order) {
        engine::Log::debug("play screen: fly star " + std::to_string(order));
    };
    // Play screen: enable or grey out the undo and hint buttons.
    std::function<void(bool enabled)> setUndoState = [](bool) {};
    std::function<void(bool enabled)> setHintState = [](bool) {};
    // Play screen: a merge finished after the level was already won.
    std::function<void()> onSuccess = [] { engine::Log::debug("play screen: on success"); };
    // Play screen: the result-settling sequence of a won level (time left to
    // stars). nullptr: the board settles with an empty sequence of its own.
    std::function<engine::Sequence*()> settleResult = []() -> engine::Sequence* {
        engine::Log::debug("play screen: settle the result");
        return nullptr;
    };
    // Play screen: the stars earned so far in this level.
    std::function<int()> starCount = [] { return 0; };
    // Victory screen with the level's stars.
    std::function<void(int stars)> showVictory = [](int stars) {
        engine::Log::debug("victory screen: show with " + std::to_string(stars) + " stars");
    };
    // Revive offer with its reason ("out space").
    std::function<void(const std::string& reason)> showRevive = [](const std::string& reason) {
        engine::Log::debug("revive page: show " + reason);
    };
    // Butterfly effect from a butterfly cube that completed a triple.
    std::function<void(glm::vec3 position, int cell)> butterFlyFly = [](glm::vec3, int cell) {
        engine::Log::debug("butterfly: fly cell " + std::to_string(cell));
    };
    // Second tutorial (turn the shape).
    std::function<void()> startTutor2 = [] { engine::Log::debug("tutorial: start tutor 2"); };
    // Coin awards: coins fly into the target (none: the coin counter), each
    // landing adds its share; done runs after the last (may be empty).
    std::function<void(int count, engine::Node* target, const std::string& origin,
                       std::function<void()> done)>
        addCoins = [](int count, engine::Node*, const std::string& origin, std::function<void()>) {
            engine::Log::debug("coins: award " + std::to_string(count) + " from " + origin);
        };
    // Advertising façade: is an interstitial ready for (position, gameType)?
    std::function<bool(const std::string& position, const std::string& gameType)> isInterReady =
        [](const std::string&, const std::string&) { return false; };
};

}  // namespace game
