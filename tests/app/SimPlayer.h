#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

namespace game {
class Simulator;
}

// Plays the simulator's board the way a player would, through its commands:
// script lines without ending the run, and taps on cubes a finger could reach.
class SimPlayer {
public:
    // Runs the lines in order; the first failing one's message, or empty.
    static std::string run(game::Simulator& sim, const std::string& lines);

    // A visible cube of the shape whose picture the tray and the visible
    // cubes can make a triple of, preferring pictures already in the tray.
    static std::optional<int> carefulPick(const nlohmann::json& state);
    // A cube of the shape, seen or not, of the picture the tray holds most of:
    // taps of these make triple after triple and never fill the tray.
    static std::optional<int> triplePick(const nlohmann::json& state);
    // Any visible cube of the shape.
    static std::optional<int> randomPick(const nlohmann::json& state, std::mt19937& random);

    // Careful taps until the level is won; false when it cannot be (a full
    // tray, no cube to tap, or more taps than the level has cubes).
    static bool winLevel(game::Simulator& sim);
};
