#include "screens/level/TutorialGuide.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "screens/common/UiPoints.h"

namespace game {

using engine::EaseType;

namespace {

engine::Node* part(engine::Node& root, std::string_view path) {
    engine::Node* found = root.find(path);
    if (!found) engine::Log::error("tutorial layout has no " + std::string(path));
    return found;
}

void setActive(engine::Node* node, bool active) {
    if (node) node->setActive(active);
}

}  // namespace

TutorialGuide::TutorialGuide(engine::TweenManager& tweens) : tweens(tweens) {}

void TutorialGuide::attach(engine::Node& root) {
    tutor1Desp = part(root, "tutor1 desp");
    tutor2Desp = part(root, "tutor2 desp");
    tutor2Arrow = part(root, "tutor2 arrow");
    TutorFinger = part(root, "tutor finger");
    tutor2FingerLeft = part(root, "tutor2 finger left");
    tutor2FingerMiddle = part(root, "tutor2 finger middle");
    tutor2FingerRight = part(root, "tutor2 finger right");
    hideHints();
    setActive(TutorFinger, false);
}

engine::Node* TutorialGuide::finger() const {
    return TutorFinger ? TutorFinger->findChild("finger") : nullptr;
}

engine::Node* TutorialGuide::point() const {
    return TutorFinger ? TutorFinger->findChild("point") : nullptr;
}

engine::Graphic* TutorialGuide::pointGraphic() const {
    engine::Node* ring = point();
    return ring ? ring->getComponent<engine::Graphic>() : nullptr;
}

void TutorialGuide::setFingerIcon(const char* icon) {
    engine::Node* hand = finger();
    if (auto* image = hand ? hand->getComponent<engine::Image>() : nullptr) image->icon = icon;
}

void TutorialGuide::hideHints() {
    lesson = 0;
    setActive(tutor1Desp, false);
    setActive(tutor2Desp, false);
    setActive(tutor2Arrow, false);
    // A lesson left half-way (the level left) takes its finger with it.
    if (TutorFinger && TutorFinger->activeSelf()) {
        tweens.killById(AnimationId);
        TutorFinger->setActive(false);
    }
}

void TutorialGuide::Tutor1(glm::vec2 position_canvas) {
    lesson = 1;
    if (!TutorFinger) return;
    TutorFinger->setLocalPosition(UiPoints::localPositionAt(*TutorFinger, position_canvas));
    setFingerIcon("finger_up");
    TutorFinger->setActive(true);
    setActive(tutor1Desp, true);
    tutor1FingerAnimation();
}

void TutorialGuide::OnTutor1Finished() {
    lesson = 0;
    tweens.killById(AnimationId);
    setActive(TutorFinger, false);
    setActive(tutor1Desp, false);
}

void TutorialGuide::Tutor2() {
    OnTutor1Finished();
    lesson = 2;
    setActive(tutor2Desp, true);
    setActive(tutor2Arrow, true);
    if (!TutorFinger) return;
    setFingerIcon("finger_right");
    TutorFinger->setActive(true);
    Tutor2FingerAni();
}

void TutorialGuide::Tutor2Finished() {
    lesson = 0;
    tweens.killById(AnimationId);
    setActive(tutor1Desp, false);
    setActive(tutor2Desp, false);
    setActive(tutor2Arrow, false);
    setActive(TutorFinger, false);
}

// The ring starts as a clear dot under a raised hand.
void TutorialGuide::resetFinger() {
    if (engine::Graphic* ring = pointGraphic()) ring->color = glm::vec4(1, 1, 1, 0);
    if (engine::Node* ring = point()) ring->setLocalScale(0.01f);
    if (engine::Node* hand = finger()) hand->setLocalScale(1.4f);
}

// One press of 1.8 s: the hand comes down as the ring grows in, then lifts as
// the ring shrinks away; the cycle builds itself again at its end.
void TutorialGuide::tutor1FingerAnimation() {
    tweens.killById(AnimationId);
    engine::Node* hand = finger();
    engine::Node* ring = point();
    engine::Graphic* ringGraphic = pointGraphic();
    if (!hand || !ring || !ringGraphic) return;
    resetFinger();

    auto& cycle = tweens.sequence().setId(AnimationId);
    cycle.insert(0, engine::scaleTo(tweens, *hand, 1.0f, 0.9f));
    cycle.insert(0, engine::scaleTo(tweens, *ring, 1.0f, 0.9f));
    cycle.insert(0, engine::fadeTo(tweens, *ringGraphic, 1, 0.1f));
    cycle.insert(0.9f, engine::scaleTo(tweens, *hand, 1.4f, 0.9f));
    cycle.insert(0.9f, engine::fadeTo(tweens, *ringGraphic, 0, 0.9f));
    cycle.insertCallback(0.9f, [ring] { ring->setLocalScale(1.0f); });
    cycle.insert(0.9f, engine::scaleTo(tweens, *ring, 0.01f, 0.9f));
    cycle.insertCallback(TapCycleSeconds, [this] { tutor1FingerAnimation(); });
}

// One swipe: the hand presses at the left mark, sweeps through the middle to
// the right mark, lifts, and glides back to start again.
void TutorialGuide::Tutor2FingerAni() {
    tweens.killById(AnimationId);
    engine::Node* hand = finger();
    engine::Node* ring = point();
    engine::Graphic* ringGraphic = pointGraphic();
    if (!TutorFinger || !hand || !ring || !ringGraphic || !tutor2FingerLeft ||
        !tutor2FingerMiddle || !tutor2FingerRight)
        return;
    const glm::vec3 l = tutor2FingerLeft->localPosition();
    const glm::vec3 m = tutor2FingerMiddle->localPosition();
    const glm::vec3 r = tutor2FingerRight->localPosition();
    engine::Node* pointer = TutorFinger;
    pointer->setLocalPosition(l);
    resetFinger();

    const std::vector<glm::vec3> path{l, {l.x, l.y - 50, l.z},  {m.x - 150, m.y, m.z},
                                      m, {m.x + 150, m.y, m.z}, {r.x, r.y - 10, r.z},
                                      r};
    const float back = glm::distance(l, r) / 800.0f;
    constexpr float Press = 0.5f;
    constexpr float Sweep = 1.5f;

    auto& cycle = tweens.sequence().setId(AnimationId);
    cycle.insert(0, engine::scaleTo(tweens, *hand, 1.0f, Press));
    cycle.insert(0, engine::scaleTo(tweens, *ring, 1.0f, Press));
    cycle.insert(0, engine::fadeTo(tweens, *ringGraphic, 1, 0.1f));
    cycle.insert(
        Press,
        tweens.path([pointer](glm::vec3 at) { pointer->setLocalPosition(at); }, path, Sweep, 10)
            .setEase(EaseType::Linear));
    const float lift = Press + Sweep;
    cycle.insert(lift, engine::scaleTo(tweens, *hand, 1.4f, 0.5f));
    cycle.insert(lift, engine::fadeTo(tweens, *ringGraphic, 0, 0.5f));
    cycle.insertCallback(lift, [ring] { ring->setLocalScale(1.0f); });
    cycle.insert(lift, engine::scaleTo(tweens, *ring, 0.01f, 0.5f));
    cycle.insert(lift, engine::localMoveTo(tweens, *pointer, l, back).setEase(EaseType::InOutSine));
    cycle.insertCallback(lift + back, [this] { Tutor2FingerAni(); });
}

}  // namespace game
