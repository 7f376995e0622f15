#include "screens/common/StarFlight.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/StarState.h"

namespace game {

void StarFlight::insert(engine::Sequence& seq, engine::TweenManager& tweens, engine::Node& star,
                        int i, glm::vec3 start, glm::vec3 end, engine::Node* target,
                        std::function<void()> onLanded) {
    const float at = GapSeconds * i;
    engine::Node* flying = &star;
    seq.insertCallback(at, [flying] { flying->setActive(true); });
    seq.insert(at,
               engine::localMoveTo(tweens, star, start + glm::vec3(0, -DipDistance, 0), DipSeconds)
                   .setEase(engine::EaseType::OutSine));
    seq.insert(
        at + DipSeconds,
        engine::localMoveTo(tweens, star, end, FlySeconds).setEase(engine::EaseType::InSine));
    seq.insertCallback(at + DipSeconds + FlySeconds,
                       [&tweens, flying, target, onLanded = std::move(onLanded)] {
                           land(tweens, *flying, target);
                           if (onLanded) onLanded();
                       });
}

void StarFlight::land(engine::TweenManager& tweens, engine::Node& star, engine::Node* target) {
    star.setActive(false);
    if (auto* state = star.getComponent<StarState>()) state->isUsing = false;
    if (!target) return;
    tweens.killByTarget(target);
    target->setLocalScale(1.0f);
    engine::punchScale(tweens, *target, glm::vec3(0.1f), 0.2f, 10, 1);
}

}  // namespace game
