#pragma once

#include <nlohmann/json.hpp>
#include <random>
#include <string>

// Picks a soak's next move from what the game shows, as a restless player
// would: on the board mostly taps on cubes that can make a triple, now and
// then a random cube, a booster, a turn of the shape or the pause button;
// elsewhere a press on any button the screen offers, the ones that move the
// game on more often. Any time it may also move the wall clock back or
// forward, change how the test ads and the sandbox store answer, answer a
// deferred purchase or send the game to the background and back.
class SoakPlayer {
public:
    explicit SoakPlayer(std::mt19937& random) : random(random) {}

    // The next move as simulator lines (the waiting after it included).
    std::string next(const nlohmann::json& state);

private:
    std::string onBoard(const nlohmann::json& state);
    std::string onScreen(const nlohmann::json& state);
    // A move that does not depend on the screen, or empty when none is due.
    std::string anywhere(const nlohmann::json& state);
    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    template <typename T, size_t N>
    const T& oneOf(const T (&choices)[N]) {
        return choices[roll(static_cast<int>(N))];
    }

    std::mt19937& random;
};
