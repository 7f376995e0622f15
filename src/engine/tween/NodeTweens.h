#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Graphic;

// Tweens of a node's pose and of a graphic's colour. Each tween's target is
// the node (or graphic), so killByTarget(&node) stops what moves it; the
// caller still sets ids and eases on the returned tween.
Tween& moveTo(TweenManager& tweens, Node& node, glm::vec3 world, float duration);
Tween& localMoveTo(TweenManager& tweens, Node& node, glm::vec3 local, float duration);
// One axis of the local position (0 = x, 1 = y, 2 = z).
Tween& localMoveAxisTo(TweenManager& tweens, Node& node, int axis, float value, float duration);
Tween& scaleTo(TweenManager& tweens, Node& node, glm::vec3 scale, float duration);
Tween& scaleTo(TweenManager& tweens, Node& node, float scale, float duration);
Tween& punchScale(TweenManager& tweens, Node& node, glm::vec3 amount, float duration,
                  int vibrato = 10, float elasticity = 1);
Tween& localRotateTo(TweenManager& tweens, Node& node, glm::vec3 eulerDegrees, float duration,
                     RotateMode mode = RotateMode::Shortest);
Tween& rotateTo(TweenManager& tweens, Node& node, glm::vec3 eulerDegrees, float duration,
                RotateMode mode = RotateMode::Shortest);
// Turns by Euler angles relative to the node's local rotation when the tween starts.
Tween& localRotateBy(TweenManager& tweens, Node& node, glm::vec3 eulerDegrees, float duration);
// Moves the world position along cubic Bezier segments (start, c1, c2, end, ...).
Tween& pathTo(TweenManager& tweens, Node& node, std::vector<glm::vec3> points, float duration);

Tween& colorTo(TweenManager& tweens, Graphic& graphic, glm::vec4 color, float duration);
Tween& fadeTo(TweenManager& tweens, Graphic& graphic, float alpha, float duration);

// Kills the tweens of every node as it is destroyed, so no tween outlives its
// target. The app makes one for each tween manager.
class NodeTweenGuard {
public:
    explicit NodeTweenGuard(TweenManager& tweens);
    ~NodeTweenGuard();
    NodeTweenGuard(const NodeTweenGuard&) = delete;
    NodeTweenGuard& operator=(const NodeTweenGuard&) = delete;

private:
    int listener;
};

}  // namespace engine
