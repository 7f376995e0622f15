#include "screens/home/UiBurst.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"

namespace game {

void UiBurst::play() {
    engine::Node* self = node();
    tweens.killByTarget(self);
    const int sparks = self->childCount();
    for (int i = 0; i < sparks; ++i) {
        engine::Node* spark = self->child(i);
        tweens.killByTarget(spark);
        spark->setLocalPosition(glm::vec3(0));
        spark->setLocalScale(0.4f);
        // Evenly round the circle, every other spark a little shorter.
        float angle = 2 * std::numbers::pi_v<float> * (float(i) + 0.25f) / float(sparks);
        float reach = Reach * (i % 2 == 0 ? 1.0f : 0.7f);
        glm::vec3 end(std::cos(angle) * reach, std::sin(angle) * reach, 0);
        engine::localMoveTo(tweens, *spark, end, Seconds).setEase(engine::EaseType::OutQuad);
        engine::scaleTo(tweens, *spark, 1.0f, Seconds * 0.5f);
        if (auto* graphic = spark->getComponent<engine::Graphic>()) {
            tweens.killByTarget(graphic);
            graphic->setAlpha(1);
            engine::fadeTo(tweens, *graphic, 0, Seconds).setEase(engine::EaseType::InQuad);
        }
    }
    tweens.delayedCall(Seconds, [self] { self->setActive(false); }).setTarget(self);
}

}  // namespace game
