#include "screens/popup/PopWindow.h"

#include <glm/glm.hpp>

#include "data/ComfortSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/BackStack.h"

namespace game {

using engine::EaseType;

PopWindow::PopWindow(engine::TweenManager& tweens) : tweens(tweens) {}

PopWindow::~PopWindow() {
    leaveStack();
}

PopWindow* PopWindow::topOpen() {
    // Only pop-ups open on the window layer.
    return static_cast<PopWindow*>(const_cast<void*>(BackStack::topOf(BackStack::Layer::Window)));
}

engine::Button* PopWindow::closeButton() const {
    if (!closePath.empty())
        if (engine::Node* found = FindContentChild(closePath))
            if (auto* button = found->getComponent<engine::Button>()) return button;
    for (std::string_view name : CloseButtonNames)
        if (engine::Node* found = FindContentChild(name))
            if (auto* button = found->getComponent<engine::Button>()) return button;
    return nullptr;
}

void PopWindow::onDisable() {
    leaveStack();
}

void PopWindow::enterStack() {
    // Shown again while open, it comes to the top.
    leaveStack();
    if (!node()->activeInHierarchy()) return;
    // A window on its way out is closed already.
    BackStack::push(this, BackStack::Layer::Window, [this] {
        if (!isHinding) BackStack::press(closeButton());
    });
}

void PopWindow::leaveStack() {
    BackStack::remove(this);
}

PopWindow* PopWindow::attach(engine::Node& window, engine::TweenManager& tweens,
                             const std::vector<std::string>& contentGraphicPaths) {
    auto* pop = window.addComponent<PopWindow>(tweens);
    if (engine::Node* bg = window.findChild("black bg"))
        pop->blackBg = bg->getComponent<engine::Graphic>();
    pop->contentParent = window.findChild("content");
    if (!pop->contentParent) engine::Log::error("pop window " + window.name() + " has no content");
    for (const std::string& path : contentGraphicPaths) {
        engine::Node* found = pop->FindContentChild(path);
        // A missing entry stays empty and is skipped, as an unset slot would be.
        pop->popContentsTweenColor.push_back(found ? found->getComponent<engine::Graphic>()
                                                   : nullptr);
    }
    pop->init();
    return pop;
}

void PopWindow::init() {
    if (blackBg && !blackBg->node()->getComponent<engine::Button>())
        blackBg->node()->addComponent<engine::Button>();
}

bool PopWindow::isShown() const {
    return node() && node()->activeSelf();
}

engine::Node* PopWindow::FindContentChild(std::string_view contentdName) const {
    return contentParent ? contentParent->find(contentdName) : nullptr;
}

void PopWindow::resetInitialState() {
    for (engine::Graphic* graphic : popContentsTweenColor) {
        if (!graphic) continue;
        tweens.killByTarget(graphic);
        graphic->setAlpha(0);
    }
    if (blackBg) {
        tweens.killByTarget(blackBg);
        blackBg->color = glm::vec4(0);
    }
    if (contentParent) {
        tweens.killByTarget(contentParent);
        contentParent->setLocalScale(InitialScale);
    }
}

void PopWindow::resetEndState() {
    if (blackBg) {
        tweens.killByTarget(blackBg);
        blackBg->color = glm::vec4(0, 0, 0, BackdropAlpha);
    }
    for (engine::Graphic* graphic : popContentsTweenColor) {
        if (!graphic) continue;
        tweens.killByTarget(graphic);
        graphic->setAlpha(1);
    }
    if (contentParent) {
        tweens.killByTarget(contentParent);
        contentParent->setLocalScale(1.0f);
    }
}

void PopWindow::DoPopShowAnimation(Callback onShowed) {
    isHinding = false;
    resetInitialState();
    node()->setActive(true);
    enterStack();

    // With reduced motion the window is simply there, its fades cut short.
    const bool calm = ComfortSettings::reducedMotion();
    for (engine::Graphic* graphic : popContentsTweenColor) {
        if (!graphic) continue;
        if (graphic->node()->activeInHierarchy())
            engine::fadeTo(tweens, *graphic, 1, ComfortSettings::decorative(ShowFadeSeconds));
        else
            graphic->setAlpha(1);
    }

    // The body overshoots, then settles; the sequence carries the body as its
    // target so that a reset stops it, callback and all.
    if (contentParent && calm) {
        contentParent->setLocalScale(1.0f);
        if (onShowed) onShowed();
    } else if (contentParent) {
        auto& body = tweens.sequence().setTarget(contentParent);
        body.append(engine::scaleTo(tweens, *contentParent, popMaxScale, ShowGrowSeconds)
                        .setEase(EaseType::OutQuad));
        body.append(engine::scaleTo(tweens, *contentParent, 1.0f, ShowSettleSeconds)
                        .setEase(EaseType::InSine));
        body.appendCallback([onShowed] {
            if (onShowed) onShowed();
        });
    } else if (onShowed) {
        onShowed();
    }

    if (blackBg)
        engine::colorTo(tweens, *blackBg, glm::vec4(0, 0, 0, BackdropAlpha),
                        ComfortSettings::decorative(ShowBackdropSeconds))
            .setEase(EaseType::InSine);
}

void PopWindow::DoPopHideAnimation(Callback onHided) {
    if (isHinding) return;
    isHinding = true;
    resetEndState();

    // Content graphics fade out on their own clock; the window may already be
    // inactive when they finish.
    for (engine::Graphic* graphic : popContentsTweenColor) {
        if (!graphic || !graphic->node()->activeInHierarchy()) continue;
        glm::vec4 remembered = graphic->color;
        engine::fadeTo(tweens, *graphic, 0.1f, ComfortSettings::decorative(HideFadeSeconds))
            .setEase(EaseType::InSine)
            .onComplete(
                [graphic, remembered] { graphic->color = glm::vec4(glm::vec3(remembered), 0); });
    }

    // The body swells, then starts shrinking; the backdrop fade ends the hide.
    // A window without a backdrop ends its hide when the body has swollen (the
    // body's first scale step), so it still closes and calls back.
    const bool endsOnBody = blackBg == nullptr;
    if (contentParent && ComfortSettings::reducedMotion()) {
        if (endsOnBody) endHide(onHided);
    } else if (contentParent) {
        engine::Node* body = contentParent;
        engine::scaleTo(tweens, *body, popMaxScale, HideGrowSeconds)
            .setEase(EaseType::OutQuad)
            .onComplete([this, body, endsOnBody, onHided] {
                engine::scaleTo(tweens, *body, HideShrinkScale, HideShrinkSeconds);
                if (endsOnBody) endHide(onHided);
            });
    } else if (endsOnBody) {
        endHide(onHided);
    }

    if (blackBg)
        engine::colorTo(tweens, *blackBg, glm::vec4(0),
                        ComfortSettings::decorative(HideBackdropSeconds))
            .setEase(EaseType::InSine)
            .onComplete([this, onHided] { endHide(onHided); });
}

void PopWindow::endHide(const Callback& onHided) {
    isHinding = false;
    node()->setActive(false);
    if (onHided) onHided();
}

}  // namespace game
