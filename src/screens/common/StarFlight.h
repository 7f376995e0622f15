#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace engine {
class Node;
class Sequence;
class TweenManager;
}  // namespace engine

namespace game {

// The flight of a won star into its counter, as the victory page and the star
// chest both fly them: the stars leave one after another, each dips a little,
// then flies into the target and lands there, where the target takes a punch
// and the star goes back to its pool.
class StarFlight {
public:
    // Between one star's start and the next one's.
    static constexpr float GapSeconds = 0.07f;
    static constexpr float DipSeconds = 0.2f;
    static constexpr float FlySeconds = 0.6f;
    static constexpr float DipDistance = 80.0f;

    // Puts star i's flight from start to end (local positions) into the
    // sequence; onLanded runs as it lands, after land().
    static void insert(engine::Sequence& seq, engine::TweenManager& tweens, engine::Node& star,
                       int i, glm::vec3 start, glm::vec3 end, engine::Node* target,
                       std::function<void()> onLanded);

    // The star is done: it hides and goes back to its pool; the target (may
    // be none) takes a punch.
    static void land(engine::TweenManager& tweens, engine::Node& star, engine::Node* target);
};

}  // namespace game
