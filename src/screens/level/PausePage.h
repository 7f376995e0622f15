#pragma once

#include "engine/core/Link.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;
class QuitConfirm;

// The pause window over the play screen: continue, go home or play the level
// again (both through the quit confirmation), and the sound and vibration
// switches. It also owns the two ways out of a level that cost a life and the
// closing of every in-level pop-up at once.
class PausePage : public engine::Component {
public:
    static inline engine::Link<PausePage> Instance{"PausePage"};

    // Puts the page (and its pop-up animation) on the pause window built from
    // layouts/pause.json; homeSure is the quit confirmation.
    static PausePage* install(engine::Node& window, const engine::EngineServices& services,
                              QuitConfirm& homeSure);

    PausePage(const engine::EngineServices& services, QuitConfirm& homeSure);
    ~PausePage() override;

    // Nodes with children "on" and "off".
    engine::Node* soundBtn = nullptr;
    engine::Node* vibrationBtn = nullptr;
    PopWindow* pause = nullptr;

    // The pause button of the play screen.
    void OnPauseClick();
    // Hides the pause window and asks to confirm the quit action.
    void onQuitSure(std::function<void()> sureQuiteAction);
    // The two quit actions.
    void returnHomePage();
    void replayGame(int levelId);
    // Closes the booster pop-ups, the pause window and the quit confirmation
    // at once, without animation (the clock ran out).
    void CloseOpenedPopWindow();

    void OnSoundClick();
    void OnVibrationClick();
    void OnMusicClick() {}

    // Shows the stored state of both switches whenever the window opens.
    void onEnable() override;

private:
    void setup();
    // Every way back to playing restarts the clock and resumes the combo.
    void resumePlay();
    static void showSwitch(engine::Node* button, bool on);

    engine::EngineServices services;
    QuitConfirm& homeSure;
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<PausePage> instanceClaim{Instance, this};
};

}  // namespace game
