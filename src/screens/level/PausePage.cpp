#include "screens/level/PausePage.h"

#include "board/LevelBoard.h"
#include "board/PlayScreen.h"
#include "data/ApplicationModel.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/level/LifeRules.h"
#include "screens/level/QuitConfirm.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"

namespace game {

PausePage* PausePage::install(engine::Node& window, const engine::EngineServices& services,
                              QuitConfirm& homeSure) {
    auto* page = window.addComponent<PausePage>(services, homeSure);
    page->setup();
    return page;
}

PausePage::PausePage(const engine::EngineServices& services, QuitConfirm& homeSure)
    : services(services), homeSure(homeSure) {}

PausePage::~PausePage() = default;

void PausePage::setup() {
    pause = WindowWiring::attachPop(*node(), services.tweens);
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
    if (PlayScreen::Instance->initing() || LevelBoard::Instance->levelWon() ||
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

    PlayScreen::Instance->PauseTimeCD();
    PlayScreen::Instance->pauseComboCd();
}

void PausePage::resumePlay() {
    pause->DoPopHideAnimation();
    PlayScreen::Instance->OnContinueTimeCD();
    PlayScreen::Instance->continueComboCd();
}

void PausePage::onQuitSure(std::function<void()> sureQuiteAction) {
    pause->DoPopHideAnimation();
    homeSure.open(std::move(sureQuiteAction));
}

void PausePage::returnHomePage() {
    const int level = ApplicationModel::CurrLevel();
    LevelBoard::Instance->LogFinish("home", level, "");

    PlayScreen::Instance->PauseTimeCD();
    LifeRules::spendLife(services.clock);

    // The booster waits and the interstitial notice must not fire on the home screen.
    services.tweens.killById("waitmagnet");
    services.tweens.killById("interadSeq");
    services.tweens.killById("waitProtect");

    PlayScreen::Instance->Hide();
    HomeScreen::Instance->Show(0);
    LevelBoard::Instance->releaseScene();
}

void PausePage::replayGame(int levelId) {
    PlayScreen::Instance->PauseTimeCD();
    MusicController::PlayMusicByName("fail");
    LevelBoard::Instance->LogFinish("retry", ApplicationModel::CurrLevel(), "");

    if (!LifeRules::unlimited()) {
        // No life to spend: offer lives and leave the clock stopped.
        if (ApplicationModel::CurrLifes() <= 0) {
            LivesOfferScreen::Instance->Show();
            return;
        }
        LifeRules::stampIfFull(services.clock);
        LifeRules::takeLife();
    }
    LevelBoard::Instance->GoToLevel(levelId);
}

void PausePage::CloseOpenedPopWindow() {
    std::vector<engine::Node*> windows = PlayScreen::Instance->boosterWindows();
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
