#pragma once

#include <string>

#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"
#include "screens/home/HomeHandOvers.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;

// The settings pop-up: sound and vibration switches, relaxed mode, a mail to
// support, restoring purchases, remove-ads and the app's version.
//
// Layout below "content": "sound" and "vibration" (each with "on" and "off"),
// "contact", "restore", "no ads" (a NoAdButton), "relaxed" (with "on" and
// "off") and its "relaxed note", "language" (its "value" the language's
// name), "replay" (shown while the session is
// recorded), "version" and "close".
class SettingPageController : public SettingLink {
public:
    SettingPageController(engine::Node& root, const engine::EngineServices& services,
                          const std::string& appVersion);

    void Show() override;
    void OnCloseClick();
    void OnSoundClick();
    void OnVibrationClick();
    // Relaxed mode changes only on the home screen, never during a level.
    void OnRelaxedClick();
    static bool canSwitchRelaxed();
    // The next language of the game's, stored as the player's choice.
    void OnLanguageClick();
    void OnMusicClick() {}
    void OnContactClick();
    void OnRestoreClick();
    bool isShowing() const;

    engine::Node* soundBtn = nullptr;
    engine::Node* vibrationBtn = nullptr;
    engine::Node* relaxedBtn = nullptr;

private:
    void showSwitches();

    PopWindow* pop = nullptr;
    engine::InstanceClaim<SettingLink> handle{SettingLink::Instance, this};
};

}  // namespace game
