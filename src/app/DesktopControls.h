#pragma once

#include "app/GameKey.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class BoosterButtons;
class GameApp;
class TestAdOverlay;

// How the window changes, as the window system reports it.
enum class WindowEvent { FocusLost, FocusGained, Minimised, Restored };
// As a recorded session writes it: "lost", "gained", "minimised", "restored".
const char* windowEventName(WindowEvent event);

// What a desktop player has besides the mouse: keys, the back key, and the
// window going to the background and coming back.
//
// Back (Esc, or a phone's back key) goes to what is on top: the test ad's
// close once it offers one; else the top pop-up's close, as its close button
// would (a window without one, victory or failure, keeps back to itself);
// else, while a level is being played, the pause window. Space and P pause
// (and close the pause window again); H and U press the boosters and M the
// sound switch, as their buttons would, only where a finger could reach them.
//
// A window that loses focus or is minimised is a phone app sent to the
// background: game time stops (the level clock, routines and tweens hold)
// and a level being played opens its pause window, which waits there when
// the player comes back.
class DesktopControls {
public:
    DesktopControls(GameApp& app, TestAdOverlay*& adOverlay) : app(app), adOverlay(adOverlay) {}

    // F11 belongs to the window and does nothing here.
    void press(GameKey key);
    void back();
    void windowEvent(WindowEvent event);
    bool inBackground() const { return !focused || minimised; }

private:
    // The test ad while it shows; none otherwise.
    engine::Node* shownAd() const;
    // An interstitial is about to cover the level.
    static bool adComing();
    // The play screen's own buttons can be reached: nothing covers it.
    bool playScreenReachable() const;
    // A level is being played and can be paused: nothing covers it, its
    // clock runs (or it has none) and it is neither lost nor won.
    bool canPause() const;
    void pause();
    // The play screen's hint or undo button; none before the boosters are built.
    static engine::Node* boosterButton(engine::Node* BoosterButtons::*which);
    static void pressIfOffered(engine::Button* button);
    static void pressIfOffered(engine::Node* node);

    GameApp& app;
    // The scene makes the overlay when it starts.
    TestAdOverlay*& adOverlay;
    bool focused = true;
    bool minimised = false;
};

}  // namespace game
