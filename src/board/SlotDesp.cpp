#include "board/SlotDesp.h"

#include <cmath>

#include "board/CubeDesp.h"
#include "data/ComfortSettings.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {
// The first tilt onto the side, while the spin turns at its usual speed.
constexpr float TiltSeconds = 0.45f;
}  // namespace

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
    // A slot still upright first tips onto its side, quickly: half-way through
    // that tilt a cube spinning at full speed shows 1.7 times its edge and
    // would touch its neighbours, tipped it shows at most its diagonal.
    const glm::vec3 up = node()->localRotation() * glm::vec3(0, 1, 0);
    if (std::abs(up.y) > 0.02f) {
        spin.append(engine::localRotateTo(*tweens, *node(), {90, 360 * TiltSeconds / 9.0f, 0},
                                          TiltSeconds, engine::RotateMode::FullTurn)
                        .setEase(engine::EaseType::Linear));
        spin.onComplete([this] { makeRotate(); });
        return;
    }
    spin.append(
        engine::localRotateTo(*tweens, *node(), {90, 360, 0}, 9.0f, engine::RotateMode::FullTurn)
            .setEase(engine::EaseType::Linear));
    spin.onComplete([this] { makeRotate(); });
}

}  // namespace game
