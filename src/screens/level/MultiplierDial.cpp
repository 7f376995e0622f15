#include "screens/level/MultiplierDial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/level/MultiplierText.h"

namespace game {

namespace {
// A hair of the wheel shows between segments.
constexpr float SegmentGapDegrees = 0.8f;
}  // namespace

MultiplierDial::MultiplierDial(engine::TweenManager& tweens, engine::Node* arrow,
                               engine::Text* label, std::vector<engine::Node*> chips,
                               std::vector<engine::Node*> segmentNodes)
    : tweens(tweens), arrow(arrow), label(label), chips(std::move(chips)) {
    for (std::size_t i = 0; i < this->chips.size() && i < Multipliers.size(); ++i) {
        engine::Node* text = this->chips[i] ? this->chips[i]->find("text") : nullptr;
        if (auto* chipLabel = text ? text->getComponent<engine::Text>() : nullptr)
            chipLabel->text = MultiplierText::of(Multipliers[i]);
    }
    // Each wedge is a clockwise fill from 12 o'clock, turned to start where
    // its span starts (a clockwise turn is a negative z on the y-up canvas).
    const float span = 2 * SwingDegrees / static_cast<float>(Multipliers.size());
    for (std::size_t i = 0; i < segmentNodes.size() && i < Multipliers.size(); ++i) {
        engine::Node* wedge = segmentNodes[i];
        auto* image = wedge ? wedge->getComponent<engine::Image>() : nullptr;
        if (!image) continue;
        const float start = -SwingDegrees + static_cast<float>(i) * span + SegmentGapDegrees / 2;
        wedge->setLocalEulerAngles({0, 0, -start});
        image->fillMethod = engine::FillMethod::Radial360;
        image->fillAmount = (span - SegmentGapDegrees) / 360.0f;
        segments.push_back({wedge, image->color});
    }
}

MultiplierDial::~MultiplierDial() {
    stopSwing();
}

int MultiplierDial::chipAt(float degrees) {
    const int count = static_cast<int>(Multipliers.size());
    float t = (degrees + SwingDegrees) / (2 * SwingDegrees);
    return std::clamp(static_cast<int>(std::floor(t * count)), 0, count - 1);
}

int MultiplierDial::multiplierAt(float degrees) {
    return Multipliers[chipAt(degrees)];
}

float MultiplierDial::chipAngle(int index) {
    const float segment = 2 * SwingDegrees / static_cast<float>(Multipliers.size());
    return -SwingDegrees + (static_cast<float>(index) + 0.5f) * segment;
}

void MultiplierDial::setStars(int earned) {
    stars = earned;
    showOffer();
}

void MultiplierDial::showOffer() {
    if (label) label->text = "Get " + std::to_string(stars * current);
}

void MultiplierDial::setSwing(float degrees) {
    swingAngle = degrees;
    // A swing to the right turns the arrow clockwise: negative z on a y-up canvas.
    if (arrow) arrow->setLocalEulerAngles({0, 0, -degrees});
    const int under = chipAt(degrees);
    current = Multipliers[under];
    for (std::size_t i = 0; i < chips.size(); ++i)
        if (chips[i])
            chips[i]->setLocalScale(static_cast<int>(i) == under ? ChipHighlightScale : 1.0f);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const bool lit = static_cast<int>(i) == under;
        auto* image = segments[i].node->getComponent<engine::Image>();
        glm::vec4 colour = segments[i].colour;
        if (lit) colour = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), SegmentLight), 1);
        if (image) image->color = colour;
        segments[i].node->setLocalScale(lit ? 1.04f : 1.0f);
    }
    showOffer();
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
