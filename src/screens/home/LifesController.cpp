#include "screens/home/LifesController.h"

#include "services/AlertPrompt.h"

#include "data/ApplicationModel.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/home/MainPage.h"

namespace game {

LifesController::LifesController(engine::RoutineScheduler& routines, const engine::Clock& clock)
    : routines(routines), clock(clock) {}

void LifesController::bind() {
    engine::Node& self = *node();
    normal = self.find("normal");
    unlimit = self.find("unlimit");
    auto textAt = [&](const char* path) {
        engine::Node* found = self.find(path);
        return found ? found->getComponent<engine::Text>() : nullptr;
    };
    lifeCountDesp = textAt("heart/count");
    countDownText = textAt("normal/time");
    countDownCaption = textAt("normal/caption");
    unlimitCountDownText = textAt("unlimit/time");
    if (auto* button = self.getComponent<engine::Button>())
        button->setOnClick([this] { OnLifeClick(); });
}

void LifesController::onEnable() {
    if (!lifeCountDesp && !countDownText) bind();
    if (checkLifeCor) routines.stop(checkLifeCor);
    checkLifeCor = routines.start(checkAndAddLife(), node());
}

void LifesController::onDisable() {
    if (checkLifeCor) routines.stop(checkLifeCor);
    checkLifeCor = 0;
}

void LifesController::Refresh() {
    node()->setActive(false);
    node()->setActive(true);
}

void LifesController::OnLifeClick() {
    if (ApplicationModel::CurrLifes() <= Lives::MaxLives - 1) {
        MainPage::Instance->OnLivesNotEnough(nullptr);
        return;
    }
    // Full lives have nothing to buy: a short tip answers the tap.
    AlertPrompt::Instance->Show("Lives full", "You have all five lives. Go and play!");
}

engine::Routine LifesController::checkAndAddLife() {
    return Lives::checkAndAddLife(view(), clock);
}

LifeView LifesController::view() const {
    LifeView v;
    v.lifeCountDesp = lifeCountDesp;
    v.countDownText = countDownText;
    v.countDownCaption = countDownCaption;
    v.unlimitCountDownText = unlimitCountDownText;
    v.unlimit = unlimit;
    v.normal = normal;
    v.fullText = "Full";
    v.withUnlimited = true;
    return v;
}

}  // namespace game
