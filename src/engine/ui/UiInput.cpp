#include "engine/ui/UiInput.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// What the nodes above pass down while hit testing.
struct Context {
    Button* button = nullptr;
    ScrollView* scroll = nullptr;
    bool interactable = true;
    bool blocks = true;
    std::optional<UiRect> clip;
};

bool takesRays(const Node& node) {
    if (auto* image = node.getComponent<Image>(); image && image->raycastTarget) return true;
    if (auto* panel = node.getComponent<RoundedPanel>(); panel && panel->raycastTarget) return true;
    if (auto* text = node.getComponent<Text>(); text && text->raycastTarget) return true;
    return node.getComponent<Button>() || node.getComponent<ScrollView>();
}

bool insideLocal(const glm::mat3& toCanvas, const UiRect& local, glm::vec2 p) {
    if (std::abs(glm::determinant(toCanvas)) < 1e-12f) return false;
    glm::vec2 q = glm::vec2(glm::inverse(toCanvas) * glm::vec3(p, 1.0f));
    return local.contains(q);
}

UiRect boundsOf(const std::array<glm::vec2, 4>& corners) {
    UiRect r{corners[0], corners[0]};
    for (auto& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

// Visits nodes in draw order; the last hit found is the top-most.
void collect(Node& node, const glm::mat3& parentToCanvas, glm::vec2 parentSize, Context ctx,
             glm::vec2 p, std::optional<UiInput::Hit>& best) {
    if (!node.activeSelf()) return;
    auto placement = RectTransform::place(node, parentSize);
    glm::mat3 toCanvas = parentToCanvas * placement.toParent;
    UiRect local = RectTransform::localRectFor(node, placement.size);

    if (auto* group = node.getComponent<CanvasGroup>()) {
        ctx.blocks = ctx.blocks && group->blocksRaycasts;
        ctx.interactable = ctx.interactable && group->interactable;
    }
    if (auto* button = node.getComponent<Button>()) ctx.button = button;
    auto* scroll = node.getComponent<ScrollView>();
    if (scroll) ctx.scroll = scroll;

    bool inClip = !ctx.clip || ctx.clip->contains(p);
    if (ctx.blocks && inClip && takesRays(node) && insideLocal(toCanvas, local, p)) {
        UiInput::Hit hit;
        hit.target = &node;
        hit.button = ctx.button;
        hit.clickable = ctx.button && ctx.button->interactable && ctx.interactable;
        hit.scroll = ctx.scroll;
        best = hit;
    }
    if (scroll) {
        UiRect viewport = boundsOf(RectTransform::cornersFor(toCanvas, local));
        ctx.clip = ctx.clip ? ctx.clip->intersect(viewport) : viewport;
    }
    for (int i = 0; i < node.childCount(); ++i)
        collect(*node.child(i), toCanvas, placement.size, ctx, p, best);
}

}  // namespace

UiInput::UiInput(Node& canvasRoot) : root(canvasRoot) {
    destroyListenerId = Node::addDestroyListener([this](Node* gone) { forget(gone); });
}

UiInput::~UiInput() {
    Node::removeDestroyListener(destroyListenerId);
}

void UiInput::forget(const Node* gone) {
    if (pressedButton && pressedButton->node() == gone) pressedButton = nullptr;
    if (scrollCandidate && scrollCandidate->node() == gone) scrollCandidate = nullptr;
    if (draggedScroll && draggedScroll->node() == gone) draggedScroll = nullptr;
}

glm::vec2 UiInput::toCanvas(glm::vec2 screenPixel) const {
    if (auto* canvas = root.getComponent<Canvas>()) return canvas->screenToCanvas(screenPixel);
    return Canvas().screenToCanvas(screenPixel);
}

std::optional<UiInput::Hit> UiInput::hitTest(glm::vec2 canvasPoint) const {
    std::optional<Hit> best;
    if (!root.activeInHierarchy()) return best;
    const Node* parent = root.parent();
    glm::mat3 parentToCanvas = parent ? RectTransform::canvasMatrixOf(*parent) : glm::mat3(1.0f);
    glm::vec2 parentSize = parent ? RectTransform::sizeOf(*parent) : Canvas::ReferenceSize;
    collect(root, parentToCanvas, parentSize, Context{}, canvasPoint, best);
    return best;
}

bool UiInput::pointerDown(glm::vec2 screenPixel) {
    release();
    glm::vec2 p = toCanvas(screenPixel);
    auto hit = hitTest(p);
    if (!hit) return false;
    isCaptured = true;
    downPoint = lastPoint = p;
    if (hit->clickable) {
        pressedButton = hit->button;
        pressedButton->setPressed(true);
    }
    scrollCandidate = hit->scroll;
    return true;
}

bool UiInput::pointerMove(glm::vec2 screenPixel) {
    if (!isCaptured) return false;
    glm::vec2 p = toCanvas(screenPixel);
    if (draggedScroll) {
        draggedScroll->dragBy(p.y - lastPoint.y);
    } else if (scrollCandidate && glm::distance(p, downPoint) > DragThreshold) {
        // The finger is scrolling, not pressing: the button lets go.
        if (pressedButton) pressedButton->setPressed(false);
        pressedButton = nullptr;
        draggedScroll = scrollCandidate;
        draggedScroll->beginDrag();
        draggedScroll->dragBy(p.y - downPoint.y);
    } else if (pressedButton) {
        // The press shows only while the finger is over its button.
        auto hit = hitTest(p);
        pressedButton->setPressed(hit && hit->button == pressedButton);
    }
    lastPoint = p;
    return true;
}

bool UiInput::pointerUp(glm::vec2 screenPixel) {
    if (!isCaptured) return false;
    glm::vec2 p = toCanvas(screenPixel);
    Button* clicked = nullptr;
    if (pressedButton && !draggedScroll) {
        auto hit = hitTest(p);
        if (hit && hit->button == pressedButton && hit->clickable) clicked = pressedButton;
    }
    if (draggedScroll) draggedScroll->dragBy(p.y - lastPoint.y);
    release();
    // Last, because a handler may open screens or destroy this button.
    if (clicked) clicked->click();
    return true;
}

void UiInput::release() {
    if (pressedButton) pressedButton->setPressed(false);
    if (draggedScroll) draggedScroll->endDrag();
    pressedButton = nullptr;
    scrollCandidate = nullptr;
    draggedScroll = nullptr;
    isCaptured = false;
}

void UiInput::update(float dt) {
    for (auto* scroll : ScrollView::activeUnder(root))
        scroll->update(dt);
}

}  // namespace engine
