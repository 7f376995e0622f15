#include "app/DesktopControls.h"

#include "app/GameApp.h"
#include "app/SessionRecorder.h"
#include "board/GameManager.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "screens/level/BoosterButtons.h"
#include "screens/level/PausePage.h"
#include "screens/level/PlayPage.h"
#include "screens/popup/PopWindow.h"
#include "services/BackStack.h"
#include "services/TestAdOverlay.h"

namespace game {

const char* windowEventName(WindowEvent event) {
    switch (event) {
        case WindowEvent::FocusLost:
            return "lost";
        case WindowEvent::FocusGained:
            return "gained";
        case WindowEvent::Minimised:
            return "minimised";
        case WindowEvent::Restored:
            return "restored";
    }
    return "";
}

void DesktopControls::press(GameKey key) {
    if (app.recorder) app.recorder->key(std::string(gameKeyName(key)));
    switch (key) {
        case GameKey::Escape:
            back();
            break;
        case GameKey::Space:
        case GameKey::P:
            // The pause window on top closes again; otherwise a level being played pauses.
            if (PopWindow::topOpen() == PausePage::Instance->pause && !shownAd())
                back();
            else if (canPause())
                pause();
            break;
        case GameKey::H:
            if (playScreenReachable()) pressIfOffered(boosterButton(&BoosterButtons::hintBtn));
            break;
        case GameKey::U:
            if (playScreenReachable()) pressIfOffered(boosterButton(&BoosterButtons::undoBtn));
            break;
        case GameKey::M:
            PausePage::Instance->OnSoundClick();
            break;
        case GameKey::F11:
            break;
    }
}

void DesktopControls::back() {
    // The store's dialog, the ad and the pop-ups, top first; with none open a
    // level being played pauses.
    if (!BackStack::back() && canPause()) pause();
}

void DesktopControls::windowEvent(WindowEvent event) {
    if (app.recorder) app.recorder->window(windowEventName(event));
    const bool wasInBackground = inBackground();
    if (event == WindowEvent::FocusLost || event == WindowEvent::FocusGained)
        focused = event == WindowEvent::FocusGained;
    else
        minimised = event == WindowEvent::Minimised;
    if (inBackground() == wasInBackground) return;
    if (inBackground()) {
        // The pause window opens now and shows itself when time runs again.
        if (canPause()) pause();
        app.frameClock.setTimeScale(0);
    } else {
        app.frameClock.setTimeScale(1);
    }
}

engine::Node* DesktopControls::shownAd() const {
    engine::Node* ad = adOverlay ? adOverlay->adNode() : nullptr;
    return ad && ad->activeInHierarchy() ? ad : nullptr;
}

bool DesktopControls::adComing() {
    // The notice shown for the half second before an interstitial.
    GameManager& board = *GameManager::Instance;
    return board.adBreakGo && board.adBreakGo->activeSelf();
}

bool DesktopControls::canPause() const {
    GameManager& board = *GameManager::Instance;
    if (!playScreenReachable() || board.gameOver || board.success) return false;
    PlayPage& play = *PlayPage::Instance;
    return play.isClockRunning() || play.levelTime > PlayPage::UnlimitedSeconds;
}

bool DesktopControls::playScreenReachable() const {
    return PlayPage::Instance->node()->activeInHierarchy() && !BackStack::top() && !adComing();
}

void DesktopControls::pause() {
    PausePage::Instance->OnPauseClick();
}

engine::Node* DesktopControls::boosterButton(engine::Node* BoosterButtons::*which) {
    BoosterButtons* boosters = PlayPage::Instance->boosters.get();
    return boosters ? boosters->*which : nullptr;
}

void DesktopControls::pressIfOffered(engine::Button* button) {
    BackStack::press(button);
}

void DesktopControls::pressIfOffered(engine::Node* node) {
    pressIfOffered(node ? node->getComponent<engine::Button>() : nullptr);
}

}  // namespace game
