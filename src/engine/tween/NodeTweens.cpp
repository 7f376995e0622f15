/*
 * Builds tweens that drive a node's transform or a graphic's colour. The helpers give the
 * TweenManager callbacks that hold a raw pointer to the object, and set that same object as the
 * tween's target. The pointer keeps nothing alive, so a tween must be killed before its object
 * goes; while a NodeTweenGuard exists, it does this by target when a node is destroyed.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/ui/Graphic.h"

namespace engine {

// Writes the whole position, as localMoveTo does, so two such tweens running on one node overwrite
// each other.
Tween& moveTo(TweenManager& tweens, Node& node, glm::vec3 world, float duration) {
    Node* n = &node;
    return tweens
        .to<glm::vec3>([n] { return n->position(); }, [n](glm::vec3 p) { n->setPosition(p); },
                       world, duration)
        .setTarget(n);
}

Tween& localMoveTo(TweenManager& tweens, Node& node, glm::vec3 local, float duration) {
    Node* n = &node;
    return tweens
        .to<glm::vec3>([n] { return n->localPosition(); },
                       [n](glm::vec3 p) { n->setLocalPosition(p); }, local, duration)
        .setTarget(n);
}

// The axis indexes a glm::vec3, so it must be 0, 1 or 2.
Tween& localMoveAxisTo(TweenManager& tweens, Node& node, int axis, float value, float duration) {
    Node* n = &node;
    return tweens
        .to<float>([n, axis] { return n->localPosition()[axis]; },
                   [n, axis](float v) {
                       // Read afresh at each step so that only one component changes and tweens on
                       // the other axes can run alongside: at (1, 2, 3), axis 1 and v = 5 write
                       // (1, 5, 3).
                       glm::vec3 p = n->localPosition();
                       p[axis] = v;
                       n->setLocalPosition(p);
                   },
                   value, duration)
        .setTarget(n);
}

Tween& scaleTo(TweenManager& tweens, Node& node, glm::vec3 scale, float duration) {
    Node* n = &node;
    return tweens
        .to<glm::vec3>([n] { return n->localScale(); }, [n](glm::vec3 s) { n->setLocalScale(s); },
                       scale, duration)
        .setTarget(n);
}

Tween& scaleTo(TweenManager& tweens, Node& node, float scale, float duration) {
    return scaleTo(tweens, node, glm::vec3(scale), duration);
}

Tween& punchScale(TweenManager& tweens, Node& node, glm::vec3 amount, float duration, int vibrato,
                  float elasticity) {
    Node* n = &node;
    return tweens
        .punch<glm::vec3>([n] { return n->localScale(); },
                          [n](glm::vec3 s) { n->setLocalScale(s); }, amount, duration, vibrato,
                          elasticity)
        .setTarget(n);
}

Tween& localRotateTo(TweenManager& tweens, Node& node, glm::vec3 eulerDegrees, float duration,
                     RotateMode mode) {
    Node* n = &node;
    return tweens
        .rotate([n] { return n->localRotation(); }, [n](glm::quat q) { n->setLocalRotation(q); },
                eulerDegrees, duration, mode)
        .setTarget(n);
}

Tween& rotateTo(TweenManager& tweens, Node& node, glm::vec3 eulerDegrees, float duration,
                RotateMode mode) {
    Node* n = &node;
    return tweens
        .rotate([n] { return n->rotation(); }, [n](glm::quat q) { n->setRotation(q); },
                eulerDegrees, duration, mode)
        .setTarget(n);
}

// Tweening angles rather than quaternions keeps large turns: 360 degrees goes all the way round,
// though its end rotation equals its start.
Tween& localRotateBy(TweenManager& tweens, Node& node, glm::vec3 eulerDegrees, float duration) {
    // The turn so far is tweened from zero and applied on top of the start rotation.
    Node* n = &node;
    // Held through shared pointers so that copies of the setter share one start rotation.
    auto start = std::make_shared<glm::quat>(n->localRotation());
    auto started = std::make_shared<bool>(false);
    return tweens
        .fromTo<glm::vec3>(
            [n, start, started](glm::vec3 turned) {
                // The start is taken at the first step, not when the tween is made, so turns made
                // in between are kept. Later steps build on that start and not on the last result,
                // so rounding does not pile up.
                if (!*started) {
                    *start = n->localRotation();
                    *started = true;
                }
                n->setLocalRotation(*start * Node::quatFromEuler(turned));
            },
            glm::vec3(0), eulerDegrees, duration)
        .setTarget(n);
}

// Only a setter is passed, so the node's current position is not read; the points alone define the
// path.
Tween& pathTo(TweenManager& tweens, Node& node, std::vector<glm::vec3> points, float duration) {
    Node* n = &node;
    return tweens.path([n](glm::vec3 p) { n->setPosition(p); }, std::move(points), duration)
        .setTarget(n);
}

// The target is the graphic, not its node, so killing tweens by node does not reach this one.
Tween& colorTo(TweenManager& tweens, Graphic& graphic, glm::vec4 color, float duration) {
    Graphic* g = &graphic;
    return tweens
        .to<glm::vec4>([g] { return g->color; }, [g](glm::vec4 c) { g->color = c; }, color,
                       duration)
        .setTarget(g);
}

// Touches alpha alone and leaves the other channels free, but colorTo writes alpha too, so the two
// conflict when run together on one graphic.
Tween& fadeTo(TweenManager& tweens, Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return tweens
        .to<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration)
        .setTarget(g);
}

NodeTweenGuard::NodeTweenGuard(TweenManager& tweens) {
    // The listener holds the manager and not the guard, so the manager must outlive the guard.
    TweenManager* manager = &tweens;
    listener = Node::addDestroyListener([manager](Node* node) {
        manager->killByTarget(node);
        // Colour tweens are filed under the graphic, so the kill by node above would miss them.
        if (auto* graphic = node->getComponent<Graphic>()) manager->killByTarget(graphic);
    });
}

NodeTweenGuard::~NodeTweenGuard() {
    // From here on, destroying a node no longer kills its tweens, so keep the guard for as long as
    // tweens may run.
    Node::removeDestroyListener(listener);
}

}  // namespace engine
