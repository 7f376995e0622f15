/*
 * Each call is handed straight to the play page this adapter holds by reference, with no state or
 * checks of its own, so the page must outlive it.
 */
#include "screens/level/PlayPageScreen.h"

#include "engine/core/Node.h"
#include "screens/level/PlayPage.h"
#include "screens/level/PopWindow.h"

namespace game {

bool PlayPageScreen::isInitingGame() const {
    return page.isInitingGame;
}
int PlayPageScreen::currStars() const {
    return page.currStars;
}
void PlayPageScreen::setLevelTime(int seconds) {
    page.levelTime = seconds;
}
void PlayPageScreen::OnContinueTimeCD() {
    page.OnContinueTimeCD();
}
void PlayPageScreen::PauseTimeCD() {
    page.PauseTimeCD();
}
void PlayPageScreen::pauseComboCd() {
    page.pauseComboCd();
}
void PlayPageScreen::continueComboCd() {
    page.continueComboCd();
}
engine::Sequence& PlayPageScreen::addExtraTime(int seconds) {
    return page.addExtraTime(seconds);
}
void PlayPageScreen::Hide() {
    page.Hide();
}
std::vector<engine::Node*> PlayPageScreen::boosterWindows() const {
    // Both slots are returned even when a pop-up is missing: with only moreBooster set the list is
    // {its node, nullptr}, so test each entry before use.
    return {page.moreBooster ? page.moreBooster->node() : nullptr,
            page.morePropWindow ? page.morePropWindow->node() : nullptr};
}

}  // namespace game
