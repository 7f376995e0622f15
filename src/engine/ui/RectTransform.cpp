#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr glm::vec2 ReferenceSize{1080.0f, 1920.0f};

glm::vec2 point(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

// The size of the parent rect a node is placed in.
glm::vec2 parentSizeOf(const Node& node) {
    return node.parent() ? RectTransform::sizeOf(*node.parent()) : ReferenceSize;
}

}  // namespace

void RectTransform::stretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(node()->localPosition());
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    glm::vec3 p = node()->localPosition();
    node()->setLocalPosition({position, p.z});
}

RectTransform::Placement RectTransform::place(const Node& node, glm::vec2 parentSize) {
    if (auto* canvas = node.getComponent<Canvas>()) return {glm::mat3(1.0f), canvas->size()};

    glm::vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), sizeDelta(0.0f);
    if (auto* rt = node.getComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    Placement placement;
    placement.size = (anchorMax - anchorMin) * parentSize + sizeDelta;

    // The parent's own units have their origin at the parent's pivot.
    glm::vec2 parentPivot(0.5f);
    if (node.parent())
        if (auto* prt = node.parent()->getComponent<RectTransform>()) parentPivot = prt->pivot;
    if (node.parent() && node.parent()->getComponent<Canvas>()) parentPivot = glm::vec2(0.5f);
    glm::vec2 parentMin = -parentPivot * parentSize;
    glm::vec2 anchorPoint = parentMin + glm::mix(anchorMin, anchorMax, pivot) * parentSize;
    glm::vec2 origin = anchorPoint + glm::vec2(node.localPosition());

    // The flat part of the node's turn and scale.
    glm::mat3 turn = glm::mat3_cast(node.localRotation());
    glm::vec3 scale = node.localScale();
    glm::vec2 xAxis = glm::vec2(turn[0]) * scale.x;
    glm::vec2 yAxis = glm::vec2(turn[1]) * scale.y;
    placement.toParent =
        glm::mat3(glm::vec3(xAxis, 0.0f), glm::vec3(yAxis, 0.0f), glm::vec3(origin, 1.0f));
    return placement;
}

glm::vec2 RectTransform::sizeOf(const Node& node) {
    if (auto* canvas = node.getComponent<Canvas>()) return canvas->size();
    return place(node, parentSizeOf(node)).size;
}

UiRect RectTransform::localRectFor(const Node& node, glm::vec2 size) {
    glm::vec2 pivot(0.5f);
    if (!node.getComponent<Canvas>())
        if (auto* rt = node.getComponent<RectTransform>()) pivot = rt->pivot;
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

UiRect RectTransform::localRectOf(const Node& node) {
    return localRectFor(node, sizeOf(node));
}

glm::mat3 RectTransform::canvasMatrixOf(const Node& node) {
    if (node.getComponent<Canvas>()) return glm::mat3(1.0f);
    glm::mat3 m = place(node, parentSizeOf(node)).toParent;
    return node.parent() ? canvasMatrixOf(*node.parent()) * m : m;
}

std::array<glm::vec2, 4> RectTransform::cornersFor(const glm::mat3& toCanvas, const UiRect& local) {
    return {point(toCanvas, local.min), point(toCanvas, {local.max.x, local.min.y}),
            point(toCanvas, local.max), point(toCanvas, {local.min.x, local.max.y})};
}

std::array<glm::vec2, 4> RectTransform::cornersOf(const Node& node) {
    return cornersFor(canvasMatrixOf(node), localRectOf(node));
}

UiRect RectTransform::rectOf(const Node& node) {
    auto c = cornersOf(node);
    UiRect r{c[0], c[0]};
    for (auto& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

bool RectTransform::containsPoint(const Node& node, glm::vec2 canvasPoint) {
    glm::mat3 m = canvasMatrixOf(node);
    // A node scaled to nothing covers nothing.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    glm::vec2 local = point(glm::inverse(m), canvasPoint);
    return localRectOf(node).contains(local);
}

}  // namespace engine
