#include "board/SlotDesp.h"

#include <memory>

#include "board/CubeDesp.h"
#include "engine/core/Node.h"

namespace game {

SlotDesp::SlotDesp(Animator* animator) : animator(animator) {}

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
    animator->kill(rotationId());
    // Full-turn mode: the Euler angles are blended one by one, so the y angle
    // really travels the whole way round instead of taking the shortest turn.
    auto from = std::make_shared<glm::vec3>(0);
    engine::Node* slot = node();
    TweenStep spin;
    spin.duration = 9.0f;
    spin.ease = Ease::Linear;
    spin.target = slot;
    spin.begin = [from, slot] { *from = slot->localEulerAngles(); };
    spin.apply = [from, slot](float t) {
        slot->setLocalEulerAngles(glm::mix(*from, glm::vec3(90, 360, 0), t));
    };
    TweenSequence sequence;
    sequence.id = rotationId();
    sequence.steps.push_back(std::move(spin));
    sequence.onComplete = [this] { makeRotate(); };
    animator->play(std::move(sequence));
}

}  // namespace game
