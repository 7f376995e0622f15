#pragma once

namespace engine {
class Clock;
}

namespace game {

// What leaving a level costs: one life, unless unlimited lives are running.
// When the lives were full, the moment is stored first so that the lives
// widget starts counting towards the next life from it.
class LifeRules {
public:
    static constexpr int MaxLives = 5;

    // The stored end of unlimited lives lies in the future.
    static bool unlimited();
    // Stores now as the start of regeneration when the lives are full.
    static void stampIfFull(const engine::Clock& clock);
    // One life less (never below 0), unless unlimited lives are running.
    static void takeLife();
    // stampIfFull, then takeLife: leaving a level.
    static void spendLife(const engine::Clock& clock);

    // The app is closing (on the desktop: the window closed or the game quit).
    // Closing in the middle of a level costs a life, as leaving it would.
    static void OnApplicationQuit(const engine::Clock& clock);
};

}  // namespace game
