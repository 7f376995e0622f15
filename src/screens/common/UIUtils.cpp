#include "screens/common/UIUtils.h"

#include <algorithm>
#include <memory>

#include "data/ComfortSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "screens/common/FlyCoinEffectManager.h"

namespace game {

namespace {

// What the items of one flight share: how many landed and how much was handed out.
struct Flight {
    int instanceCnt = 0;
    int propertyAddCnt = 0;
    int propertyPerStep = 0;
    int landed = 0;
    int added = 0;
    std::function<void(int)> stepCallback;
    std::function<void()> completeCallback;
};

void land(engine::TweenManager& tweens, const std::shared_ptr<Flight>& flight, engine::Node* item) {
    glm::vec3 at = item->localPosition();
    FlyCoinEffectManager::Instance->PlayEffect(glm::vec2(at), FlyType::Coin);
    tweens.killByTarget(item);
    if (item->childCount() > 0)
        if (auto* picture = item->child(0)->getComponent<engine::Image>())
            tweens.killByTarget(picture);
    if (engine::Node* parent = item->parent()) parent->destroyChild(item);

    ++flight->landed;
    if (flight->landed == flight->instanceCnt) {
        // The last item carries whatever the integer shares left over.
        if (flight->stepCallback) flight->stepCallback(flight->propertyAddCnt - flight->added);
        flight->added = flight->propertyAddCnt;
        if (flight->completeCallback) flight->completeCallback();
    } else {
        if (flight->stepCallback) flight->stepCallback(flight->propertyPerStep);
        flight->added += flight->propertyPerStep;
    }
}

}  // namespace

NodeTemplate UIUtils::layoutTemplate(std::string path) {
    return [path](engine::Node& parent) { return engine::LayoutLoader::load(path, parent); };
}

engine::Node& UIUtils::canvasOf(engine::Node& node) {
    engine::Node* top = &node;
    for (engine::Node* n = &node; n; n = n->parent()) {
        if (n->getComponent<engine::Canvas>()) return *n;
        top = n;
    }
    return *top;
}

glm::vec2 UIUtils::anchoredPositionAt(const engine::Node& node, glm::vec2 canvasPoint) {
    const engine::Node* parent = node.parent();
    if (!parent) return canvasPoint;
    glm::mat3 toCanvas = engine::RectTransform::canvasMatrixOf(*parent);
    glm::vec2 local = glm::vec2(glm::inverse(toCanvas) * glm::vec3(canvasPoint, 1.0f));

    glm::vec2 parentSize = engine::RectTransform::sizeOf(*parent);
    glm::vec2 parentPivot(0.5f);
    if (!parent->getComponent<engine::Canvas>())
        if (auto* prt = parent->getComponent<engine::RectTransform>()) parentPivot = prt->pivot;
    glm::vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f);
    if (auto* rt = node.getComponent<engine::RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
    }
    glm::vec2 anchorPoint =
        -parentPivot * parentSize + glm::mix(anchorMin, anchorMax, pivot) * parentSize;
    return local - anchorPoint;
}

void UIUtils::FlyDiamond(engine::TweenManager& tweens, engine::Random& random,
                         const NodeTemplate& itemTemplate, engine::Node& target, int instanceCnt,
                         int propertyAddCnt, std::function<void(int)> stepCallback,
                         std::function<void()> completeCallback) {
    auto flight = std::make_shared<Flight>();
    flight->instanceCnt = instanceCnt;
    flight->propertyAddCnt = propertyAddCnt;
    flight->stepCallback = std::move(stepCallback);
    flight->completeCallback = std::move(completeCallback);

    // Nothing to fly: the amount is handed over at once.
    if (instanceCnt <= 0) {
        engine::Log::error("FlyDiamond needs at least one item to fly");
        if (flight->stepCallback) flight->stepCallback(propertyAddCnt);
        if (flight->completeCallback) flight->completeCallback();
        return;
    }
    flight->propertyPerStep = propertyAddCnt / instanceCnt;

    engine::Node& canvas = canvasOf(target);
    engine::Node* flyParent = target.parent() ? target.parent() : &canvas;
    auto* targetRect = target.getComponent<engine::RectTransform>();
    glm::vec2 targetAnchored(target.localPosition());

    for (int k = 0; k < instanceCnt; ++k) {
        engine::Node* item = itemTemplate ? itemTemplate(canvas) : nullptr;
        auto* rect = item ? item->getComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            engine::Log::error("FlyDiamond: the item template is not a UI element");
            if (item && item->parent()) item->parent()->destroyChild(item);
            if (flight->completeCallback) flight->completeCallback();
            return;
        }
        item->setName("fly item");

        // A random spot around the canvas centre, then under the target's
        // parent with the target's anchors, on top of its siblings.
        glm::vec2 start(random.range(-200.0f, 200.0f), random.range(-50.0f, 50.0f));
        item->setParent(flyParent, false);
        if (targetRect) {
            rect->anchorMin = targetRect->anchorMin;
            rect->anchorMax = targetRect->anchorMax;
        }
        rect->setAnchoredPosition(anchoredPositionAt(*item, start));
        item->setLocalEulerAngles({0.0f, 0.0f, std::fmod(random.range(0.0f, 360.0f), 360.0f)});

        engine::Image* picture =
            item->childCount() > 0 ? item->child(0)->getComponent<engine::Image>() : nullptr;
        // Reduced motion: straight into the target in 0.15 s, no bob, no spin.
        if (ComfortSettings::reducedMotion()) {
            if (picture) picture->setAlpha(1.0f);
            engine::TweenManager* manager = &tweens;
            engine::localMoveTo(tweens, *item, glm::vec3(targetAnchored, item->localPosition().z),
                                ComfortSettings::ReducedMotionSeconds)
                .setEase(engine::EaseType::InSine)
                .onComplete([manager, item, flight] { land(*manager, flight, item); });
            continue;
        }
        if (picture) {
            picture->setAlpha(0.0f);
            engine::fadeTo(tweens, *picture, 1.0f, 0.1f).setDelay(float(k + 1) * 0.1f);
        }

        engine::localRotateBy(tweens, *item, {0.0f, 0.0f, 180.0f}, 2.0f)
            .setEase(engine::EaseType::Linear);

        // Bob down, up, down, then dive into the target.
        engine::TweenManager* manager = &tweens;
        engine::localMoveAxisTo(tweens, *item, 1, -100.0f, 0.25f)
            .setRelative()
            .setEase(engine::EaseType::InOutSine)
            .setLoops(3, engine::LoopType::Yoyo)
            .setDelay(std::max(0.0f, float(k - 1) * 0.1f))
            .onComplete([manager, item, flight, targetAnchored] {
                glm::vec3 end(targetAnchored, item->localPosition().z);
                engine::localMoveTo(*manager, *item, end, 0.45f)
                    .setEase(engine::EaseType::InSine)
                    .onComplete([manager, item, flight] { land(*manager, flight, item); });
            });
    }
}

}  // namespace game
