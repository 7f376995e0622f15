#include "board/SlotDesp.h"

#include "board/CubeDesp.h"
#include "data/ComfortSettings.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

SlotDesp::SlotDesp(engine::TweenManager* tweens) : tweens(tweens) {}

void SlotDesp::CurrCubeHolder(CubeDesp* cube) {
    holder = cube;
    if (cube) cube->node()->setParent(node(), true);
}

glm::vec3 SlotDesp::HolderPosition() const {
    return node()->position();
}

std::string SlotDesp::rotationId() const {
    return "rotation_" + std::to_string(node()->instanceId());
}

void SlotDesp::makeRotate() {
    if (!tweens) return;
    tweens->killById(rotationId());
    // Reduced motion: the slot and its cube stand still.
    if (ComfortSettings::reducedMotion()) return;
    // Full-turn mode: the y angle travels the whole way round instead of the
    // shortest turn, so the slot keeps spinning.
    auto& spin = tweens->sequence().setId(rotationId()).setTarget(node());
    spin.append(
        engine::localRotateTo(*tweens, *node(), {90, 360, 0}, 9.0f, engine::RotateMode::FullTurn)
            .setEase(engine::EaseType::Linear));
    spin.onComplete([this] { makeRotate(); });
}

}  // namespace game
