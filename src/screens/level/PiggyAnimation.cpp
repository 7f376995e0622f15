#include "screens/level/PiggyAnimation.h"

#include <glm/glm.hpp>

#include "data/ComfortSettings.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

PiggyAnimation::~PiggyAnimation() {
    tweens.killByTarget(this);
}

void PiggyAnimation::setEnabled(bool on) {
    isEnabled = on;
    if (on)
        startLoop();
    else
        rest();
}

void PiggyAnimation::Play(const std::string& stateName) {
    currentState = stateName;
    if (isEnabled) startLoop();
}

void PiggyAnimation::startLoop() {
    rest();
    // Reduced motion: the pig stands still.
    if (!node() || currentState.empty() || ComfortSettings::reducedMotion()) return;
    engine::Node* pig = node();
    if (currentState == Full) {
        // Too heavy to bob: it rocks.
        tweens
            .fromTo<float>(
                [pig](float z) {
                    pig->setLocalEulerAngles({0, 0, z});
                },
                -6.0f, 6.0f, 0.3f)
            .setEase(engine::EaseType::InOutSine)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setTarget(this);
    } else {
        tweens
            .fromTo<float>([pig](float s) { pig->setLocalScale(glm::vec3(s, 2.0f - s, 1.0f)); },
                           1.0f, 1.06f, 0.25f)
            .setEase(engine::EaseType::InOutSine)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setTarget(this);
    }
}

void PiggyAnimation::rest() {
    tweens.killByTarget(this);
    if (!node()) return;
    node()->setLocalEulerAngles({0, 0, 0});
    node()->setLocalScale(1.0f);
}

}  // namespace game
