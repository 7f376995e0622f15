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

// The settings pop-up: sound and vibration switches, the comfort switches
// (reduced motion, larger text), a mail to support, restoring purchases, the
// consent to counting installs, remove-ads and the app's version.
//
// Layout below "content": "sound" and "vibration" (each with "on" and "off"),
// "contact", "restore", "tracking" (with "text"), "no ads" (a NoAdButton),
// "version" and "close"; the switch rows ("reduced motion", "larger text")
// are added in code and stacked with the buttons by `toggles`: a new switch
// is one more `addToggle`.
class SettingPageController : public SettingLink {
public:
    SettingPageController(engine::Node& root, const engine::EngineServices& services,
                          const std::string& appVersion, TrackingConsent& consent);

    void Show() override;
    void OnCloseClick();
    void OnSoundClick();
    void OnVibrationClick();
    void OnMusicClick() {}
    void OnContactClick();
    void OnRestoreClick();
    // Turns the consent to counting installs around; the row is there only
    // in builds that ask for it.
    void OnTrackingClick();
    bool isShowing() const;

    engine::Node* soundBtn = nullptr;
    engine::Node* vibrationBtn = nullptr;

private:
    void showSwitches();

    PopWindow* pop = nullptr;
    TrackingConsent& consent;
    std::unique_ptr<SettingToggles> toggles;
    engine::InstanceClaim<SettingLink> handle{SettingLink::Instance, this};
};

}  // namespace game
