#pragma once

#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

// The loading screen: fills its bar while the game's resources load, then
// hands over to the home screen. The first quarter of the bar creeps up on its
// own while the real work, given as a list of steps (picture sheets, fonts,
// sounds, layouts), runs one step a frame; the rest of the bar follows what
// work is left once the creep is over.
class Loading {
public:
    using Step = std::function<void()>;

    // Every step has run; the load may take the screen over.
    static constexpr float ActivationProgress = 0.9f;

    // root: the node built from layouts/loading.json; its "bar" image's
    // horizontal fill is the progress. onLoaded runs once, after the last step.
    Loading(engine::Node& root, engine::RoutineScheduler& routines, engine::Random& random,
            std::vector<Step> steps, std::function<void()> onLoaded);
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    // Starts the loading routine.
    void Start();

    // The load's progress: 0 to 0.9 while steps are left, 0.9 when all ran.
    float progress() const;
    bool isDone() const { return done; }
    float fill() const;

    engine::Image* slider = nullptr;

private:
    engine::Routine load();
    void runNextStep();
    void setFill(float amount);

    engine::Node& page;
    engine::RoutineScheduler& routines;
    engine::Random& random;
    std::vector<Step> steps;
    std::function<void()> onLoaded;
    size_t stepsRun = 0;
    bool done = false;
    float fillAmount = 0.0f;
};

}  // namespace game
