#pragma once

#include <memory>
#include <string>

#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/home/SettingToggles.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;
class TrackingConsent;

// The settings pop-up: sound and vibration switches, relaxed mode, the
// comfort switches (reduced motion, larger text), the language, a mail to support, restoring
// purchases, the consent to counting installs, remove-ads and the app's version.
//
// Layout below "content": "sound" and "vibration" (each with "on" and "off"),
// "contact", "restore", "tracking" (a switch row made in code), "no ads" (a NoAdButton),
// "relaxed" (a switch row made in code) and its "relaxed note", "language" (its
// "value" the language's name), "replay" (shown while the session is
// recorded), "version" and "close". The comfort rows ("reduced motion",
// "larger text") are added in code, and `toggles` stacks every row and button
// below the big switches: a new switch is one more `addToggle`.
class SettingPageController : public SettingsScreen {
public:
    SettingPageController(engine::Node& root, const engine::EngineServices& services,
                          const std::string& appVersion, TrackingConsent& consent);

    void Show() override;
    void OnCloseClick();
    void OnSoundClick();
    void OnVibrationClick();
    // Relaxed mode changes only on the home screen, never during a level.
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
    TrackingConsent& consent;
    std::unique_ptr<SettingToggles> toggles;
    engine::InstanceClaim<SettingsScreen> handle{SettingsScreen::Instance, this};
};

}  // namespace game
