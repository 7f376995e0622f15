#include "screens/level/QuitConfirm.h"

#include <string>
#include "board/LevelBoard.h"
#include "board/PlayScreen.h"
#include "data/MusicController.h"
#include "screens/common/HomeHandOvers.h"

#include "data/ApplicationModel.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreenAutoFix.h"
#include "engine/ui/Text.h"
#include "screens/level/LifeRules.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"
#include "services/AdManager.h"

namespace game {

namespace {

std::string starsMessage(int stars) {
    std::string text = QuitConfirm::StarsText;
    const std::string slot = "{0}";
    text.replace(text.find(slot), slot.size(), std::to_string(stars));
    return text;
}

}  // namespace

QuitConfirm* QuitConfirm::install(engine::Node& window, const engine::EngineServices& services) {
    auto* confirm = window.addComponent<QuitConfirm>(services);
    confirm->setup();
    return confirm;
}

QuitConfirm::QuitConfirm(const engine::EngineServices& services) : services(services) {}

QuitConfirm::~QuitConfirm() = default;

void QuitConfirm::setup() {
    homeSure = WindowWiring::attachPop(*node(), services.tweens);
}

float QuitConfirm::measureScreenWidth() const {
    float pixels = engine::Canvas::ReferenceSize.x;
    if (auto* canvas = node()->getComponentInParent<engine::Canvas>())
        pixels = canvas->screenSize.x;
    float ratio = engine::CanvasScreenAutoFix::instance
                      ? engine::CanvasScreenAutoFix::instance->scaleRatio
                      : 1.0f;
    return ratio > 0 ? pixels / ratio : pixels;
}

void QuitConfirm::open(std::function<void()> action) {
    curStep = 1;
    sureQuiteAction = std::move(action);
    screenWidth = measureScreenWidth();

    // Both step panels side by side: the first in view, the second one screen to the right.
    engine::Node* content = homeSure->contentParent;
    engine::Node* first = WindowWiring::need(content, "steps/first step");
    engine::Node* second = WindowWiring::need(content, "steps/second step");
    if (first && second) {
        services.tweens.killByTarget(first);
        services.tweens.killByTarget(second);
        first->setActive(true);
        second->setActive(true);
        const float y = first->localPosition().y;
        first->setLocalPosition({0, y, first->localPosition().z});
        second->setLocalPosition({screenWidth, y, second->localPosition().z});
    }

    std::string message;
    if (LifeRules::unlimited()) {
        WindowWiring::setActive(content, "steps/first step/heart", false);
        WindowWiring::setActive(content, "steps/first step/heartunlimit", true);
        message = UnlimitedText;
    } else {
        WindowWiring::setActive(content, "steps/first step/heart", true);
        WindowWiring::setText(content, "steps/first step/heart/lives count",
                              std::to_string(ApplicationModel::CurrLifes()));
        WindowWiring::setActive(content, "steps/first step/heartunlimit", false);
        message = LifeText;
    }
    if (engine::Text* desp = WindowWiring::text(content, "lose desp")) {
        services.tweens.killByTarget(desp);
        desp->text = message;
        desp->setAlpha(1);
    }
    homeSure->DoPopShowAnimation();

    WindowWiring::wire(content, "quit btn", [this] { quitStep(); });
    // A press while the window already closes (the player quit) resumes nothing.
    WindowWiring::wire(content, "close", [this] {
        if (homeSure->isHinding) return;
        homeSure->DoPopHideAnimation([] {
            // Only lights the waiting sign of the ad network; the answer is not used.
            AdManager::Instance->IsInterReady("mute", "default");
        });
        resumePlay();
    });
    WindowWiring::wire(node(), "bg", [this] {
        if (homeSure->isHinding) return;
        homeSure->DoPopHideAnimation();
        resumePlay();
    });
}

void QuitConfirm::resumePlay() {
    PlayScreen::Instance->OnContinueTimeCD();
    PlayScreen::Instance->continueComboCd();
}

void QuitConfirm::quitStep() {
    // A press while the window is already closing must not quit twice.
    if (homeSure->isHinding) return;
    curStep += 1;
    const int stars = PlayScreen::Instance->stars();
    if (curStep > 2 || stars == 0) {
        MusicController::PlayMusicByName("fail");
        homeSure->DoPopHideAnimation();
        if (sureQuiteAction) sureQuiteAction();
        return;
    }

    // First press with stars earned: slide the stars panel in and change the message.
    engine::Node* content = homeSure->contentParent;
    WindowWiring::setActive(content, "steps/second step/stars", true);
    WindowWiring::setText(content, "steps/second step/stars/star num", std::to_string(stars));
    if (engine::Node* first = content->find("steps/first step"))
        engine::localMoveAxisTo(services.tweens, *first, 0, -screenWidth, SlideSeconds)
            .setEase(engine::EaseType::Linear);
    if (engine::Node* second = content->find("steps/second step"))
        engine::localMoveAxisTo(services.tweens, *second, 0, 0, SlideSeconds)
            .setEase(engine::EaseType::Linear);
    if (engine::Text* desp = WindowWiring::text(content, "lose desp")) {
        engine::fadeTo(services.tweens, *desp, 0, FadeSeconds).onComplete([this, desp, stars] {
            desp->text = starsMessage(stars);
            engine::fadeTo(services.tweens, *desp, 1, FadeSeconds);
        });
    }
}

}  // namespace game
