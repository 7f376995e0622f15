#include "screens/level/PausePage.h"

#include "data/ApplicationModel.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "screens/level/LevelScreenContext.h"
#include "screens/level/LifeRules.h"
#include "screens/level/PlayScreen.h"
#include "screens/level/PopWindow.h"
#include "screens/level/QuitConfirm.h"
#include "screens/level/WindowWiring.h"

namespace game {

PausePage* PausePage::install(engine::Node& window, LevelScreenContext& context,
                              QuitConfirm& homeSure) {
    auto* page = window.addComponent<PausePage>(context, homeSure);
    page->setup();
    return page;
}

PausePage::PausePage(LevelScreenContext& context, QuitConfirm& homeSure)
    : ctx(context), homeSure(homeSure) {
    if (!Instance) Instance = this;
}

PausePage::~PausePage() {
    if (Instance == this) Instance = nullptr;
}

void PausePage::setup() {
    pause = WindowWiring::attachPop(*node(), ctx.tweens);
    soundBtn = pause->FindContentChild("sound");
    vibrationBtn = pause->FindContentChild("vibration");
    if (!soundBtn || !vibrationBtn)
        engine::Log::error("pause window has no sound or vibration switch");
}

void PausePage::onEnable() {
    showSwitch(soundBtn, ApplicationModel::sound());
    showSwitch(vibrationBtn, ApplicationModel::vibrate());
}

void PausePage::showSwitch(engine::Node* button, bool on) {
    if (!button) return;
    if (engine::Node* onNode = button->findChild("on")) onNode->setActive(on);
    if (engine::Node* offNode = button->findChild("off")) offNode->setActive(!on);
}

void PausePage::OnPauseClick() {
    // Level 1 is the tutorial level; a won level has nothing left to pause.
    if (ctx.play.isInitingGame() || (ctx.board.success && ctx.board.success()) ||
        ApplicationModel::CurrLevel() == 1)
        return;

    pause->DoPopShowAnimation();
    engine::Node* content = pause->contentParent;
    WindowWiring::wire(content, "home", [this] { onQuitSure([this] { returnHomePage(); }); });
    WindowWiring::wire(content, "try again", [this] {
        onQuitSure([this] { replayGame(ApplicationModel::CurrLevel()); });
    });
    WindowWiring::wire(content, "close", [this] { resumePlay(); });
    WindowWiring::wire(content, "continue", [this] { resumePlay(); });
    WindowWiring::wire(node(), "bg", [this] { resumePlay(); });
    WindowWiring::wire(content, "sound", [this] { OnSoundClick(); });
    WindowWiring::wire(content, "vibration", [this] { OnVibrationClick(); });

    ctx.play.PauseTimeCD();
    ctx.play.pauseComboCd();
}

void PausePage::resumePlay() {
    pause->DoPopHideAnimation();
    ctx.play.OnContinueTimeCD();
    ctx.play.continueComboCd();
}

void PausePage::onQuitSure(std::function<void()> sureQuiteAction) {
    pause->DoPopHideAnimation();
    homeSure.open(std::move(sureQuiteAction));
}

void PausePage::returnHomePage() {
    const int level = ApplicationModel::CurrLevel();
    if (ctx.board.LogFinish) ctx.board.LogFinish("home", level, "");

    ctx.play.PauseTimeCD();
    LifeRules::spendLife(ctx.clock);

    // The booster waits and the interstitial notice must not fire on the home screen.
    ctx.tweens.killById("waitmagnet");
    ctx.tweens.killById("interadSeq");
    ctx.tweens.killById("waitProtect");

    ctx.play.Hide();
    ctx.routes.showHome(0);
    if (ctx.board.releaseScene) ctx.board.releaseScene();
}

void PausePage::replayGame(int levelId) {
    ctx.play.PauseTimeCD();
    ctx.sound("fail");
    if (ctx.board.LogFinish) ctx.board.LogFinish("retry", ApplicationModel::CurrLevel(), "");

    if (!LifeRules::unlimited()) {
        // No life to spend: offer lives and leave the clock stopped.
        if (ApplicationModel::CurrLifes() <= 0) {
            ctx.routes.openLivesOffer();
            return;
        }
        LifeRules::stampIfFull(ctx.clock);
        LifeRules::takeLife();
    }
    if (ctx.board.GoToLevel) ctx.board.GoToLevel(levelId);
}

void PausePage::CloseOpenedPopWindow() {
    std::vector<engine::Node*> windows = ctx.play.boosterWindows();
    windows.push_back(node());
    windows.push_back(homeSure.node());
    for (engine::Node* window : windows)
        if (window) window->setActive(false);
}

void PausePage::OnSoundClick() {
    ApplicationModel::setSound(!ApplicationModel::sound());
    showSwitch(soundBtn, ApplicationModel::sound());
}

void PausePage::OnVibrationClick() {
    ApplicationModel::setVibrate(!ApplicationModel::vibrate());
    showSwitch(vibrationBtn, ApplicationModel::vibrate());
}

}  // namespace game
