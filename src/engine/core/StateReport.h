#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;

// What a report may ask of the run that collects it: where a point shows on
// its screen, in pixels with y down, and the numbers the run gave the parts
// it names (the level's cubes, by which its commands tap them).
class StateView {
public:
    virtual ~StateView() = default;
    // A point of the 3D world.
    virtual glm::vec2 worldToScreen(const glm::vec3& world) const = 0;
    // A point of the canvas, in its units (y up, the middle is 0).
    virtual glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const = 0;
    // The run's number for a part, or -1 while it gave it none.
    virtual int numberOf(const Component* part) const = 0;
};

// A part of the game that says what it shows: it writes its own keys into the
// simulator's state, and no other part writes them. Implementing this is all
// a screen does to appear there: every report is listed from the moment it is
// made until it goes, and the simulator asks each one that is listed.
class StateReport {
public:
    StateReport();
    StateReport(const StateReport&);
    StateReport& operator=(const StateReport&) { return *this; }
    virtual ~StateReport();

    virtual void reportState(nlohmann::json& state, const StateView& view) const = 0;

    // Every report listed now writes into `state`, the oldest first.
    static void reportAll(nlohmann::json& state, const StateView& view);
    // A point in screen pixels as the state gives it: [x, y], each to a tenth.
    static nlohmann::json pixels(glm::vec2 point);
    // A length in the same pixels.
    static double pixels(float length);
};

}  // namespace engine
