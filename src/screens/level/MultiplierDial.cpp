#include "screens/level/MultiplierDial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Built and moved in whole: g++ 12 warns falsely on a short literal joined
// or assigned in place.
std::string multiplierText(int m) {
    std::string text = std::to_string(m);
    text.insert(text.begin(), 'x');
    return text;
}

}  // namespace

MultiplierDial::MultiplierDial(engine::TweenManager& tweens, engine::Node* arrow,
                               engine::Text* label)
    : tweens(tweens), arrow(arrow), label(label) {}

MultiplierDial::~MultiplierDial() {
    stopSwing();
}

int MultiplierDial::multiplierAt(float degrees) {
    const int count = static_cast<int>(Multipliers.size());
    float t = (degrees + SwingDegrees) / (2 * SwingDegrees);
    int index = std::clamp(static_cast<int>(std::floor(t * count)), 0, count - 1);
    return Multipliers[index];
}

void MultiplierDial::setSwing(float degrees) {
    swingAngle = degrees;
    // A swing to the right turns the arrow clockwise: negative z on a y-up canvas.
    if (arrow) arrow->setLocalEulerAngles({0, 0, -degrees});
    current = multiplierAt(degrees);
    if (label) label->text = multiplierText(current);
}

void MultiplierDial::setEnabled(bool on) {
    isEnabled = on;
    if (on && node() && node()->activeInHierarchy())
        startSwing();
    else if (!on)
        stopSwing();
}

void MultiplierDial::onEnable() {
    if (isEnabled) startSwing();
}

void MultiplierDial::onDisable() {
    stopSwing();
}

void MultiplierDial::startSwing() {
    if (auto running = swingTween.lock(); running && running->isActive()) return;
    // The first sweep runs from where the arrow is to the farther end, so
    // re-enabling does not jump; then it swings end to end for ever.
    const float end = swingAngle > 0 ? -SwingDegrees : SwingDegrees;
    const float seconds =
        std::max(SweepSeconds * std::abs(end - swingAngle) / (2 * SwingDegrees), 0.01f);
    swingTween =
        sweepTo(end, seconds)
            .onComplete([this] {
                const float back = swingAngle > 0 ? -SwingDegrees : SwingDegrees;
                swingTween =
                    sweepTo(back, SweepSeconds).setLoops(-1, engine::LoopType::Yoyo).handle();
            })
            .handle();
}

engine::Tween& MultiplierDial::sweepTo(float end, float seconds) {
    return tweens
        .to<float>([this] { return swingAngle; }, [this](float a) { setSwing(a); }, end, seconds)
        .setEase(engine::EaseType::InOutSine)
        .setTarget(this);
}

void MultiplierDial::stopSwing() {
    tweens.killByTarget(this);
    swingTween.reset();
}

}  // namespace game
