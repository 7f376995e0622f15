#include "engine/ui/ScrollView.h"

#include "engine/core/EnabledList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScrollView::~ScrollView() {
    EnabledList<ScrollView>::leave(this);
}

std::vector<ScrollView*> ScrollView::activeUnder(const Node& root) {
    return EnabledList<ScrollView>::under(root);
}

void ScrollView::onEnable() {
    EnabledList<ScrollView>::join(this);
}

void ScrollView::onDisable() {
    EnabledList<ScrollView>::leave(this);
}

void ScrollView::onDestroy() {
    EnabledList<ScrollView>::leave(this);
}

namespace {
// Below this speed (canvas units per second) coasting stops.
constexpr float StopSpeed = 1.0f;
}  // namespace

Node* ScrollView::content() const {
    return node() ? node()->find(contentPath) : nullptr;
}

float ScrollView::offset() const {
    Node* c = content();
    return c ? c->localPosition().y : 0.0f;
}

float ScrollView::maxOffset() const {
    Node* c = content();
    if (!c) return 0.0f;
    return std::max(0.0f, RectTransform::sizeOf(*c).y - RectTransform::sizeOf(*node()).y);
}

void ScrollView::setOffset(float value) {
    Node* c = content();
    if (!c) return;
    glm::vec3 p = c->localPosition();
    p.y = std::clamp(value, 0.0f, maxOffset());
    c->setLocalPosition(p);
}

void ScrollView::beginDrag() {
    isDragging = true;
    speed = 0.0f;
    pendingDrag = 0.0f;
}

void ScrollView::dragBy(float dy) {
    if (!isDragging) return;
    setOffset(offset() + dy);
    pendingDrag += dy;
}

void ScrollView::endDrag() {
    isDragging = false;
    if (!inertia) speed = 0.0f;
}

void ScrollView::update(float dt) {
    if (dt <= 0.0f) return;
    if (isDragging) {
        // Smooth the finger's speed over the last frames.
        float measured = pendingDrag / dt;
        speed += (measured - speed) * std::min(1.0f, dt * 10.0f);
        pendingDrag = 0.0f;
        return;
    }
    if (std::abs(speed) < StopSpeed) {
        speed = 0.0f;
        return;
    }
    float before = offset();
    setOffset(before + speed * dt);
    speed *= std::pow(decelerationRate, dt);
    // Hitting either end stops the coast.
    float after = offset();
    if (after <= 0.0f || after >= maxOffset()) speed = 0.0f;
}

}  // namespace engine
