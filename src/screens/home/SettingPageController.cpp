#include "screens/home/SettingPageController.h"

#include "data/ApplicationModel.h"
#include "data/ComfortSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "screens/home/NoAdButton.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"
#include "services/FeedbackUtils.h"
#include "services/PurchaseRestore.h"
#include "services/TrackingConsent.h"

namespace game {

namespace {

// Canvas units from the panel's top edge to the first row (below the sound and
// vibration switches), and below the last one (the version line).
constexpr float TogglesTop = 470.0f;
constexpr float TogglesBottomMargin = 150.0f;

void showSwitch(engine::Node* button, bool on) {
    WindowWiring::setActive(button, "on", on);
    WindowWiring::setActive(button, "off", !on);
}

}  // namespace

SettingPageController::SettingPageController(engine::Node& root,
                                             const engine::EngineServices& services,
                                             const std::string& appVersion,
                                             TrackingConsent& consent)
    : consent(consent) {
    pop = WindowWiring::attachPop(root, services.tweens);
    engine::Node* content = pop->contentParent;
    soundBtn = WindowWiring::need(content, "sound");
    vibrationBtn = WindowWiring::need(content, "vibration");
    WindowWiring::setText(content, "version", "Version: " + appVersion);
    if (engine::Node* noAds = WindowWiring::need(content, "no ads"))
        noAds->addComponent<NoAdButton>();

    // Below the two big switches, top to bottom: the switch rows, then the buttons.
    toggles = std::make_unique<SettingToggles>(*content, TogglesTop, TogglesBottomMargin);
    toggles->addToggle("reduced motion", "Reduced motion", &ComfortSettings::reducedMotion,
                       &ComfortSettings::setReducedMotion);
    toggles->addToggle("larger text", "Larger text", &ComfortSettings::largerText,
                       &ComfortSettings::setLargerText);
    toggles->addEntry("contact");
    toggles->addEntry("restore");
    toggles->addEntry("tracking");
    toggles->addEntry("no ads");
    toggles->layOut();
    root.setActive(false);
}

bool SettingPageController::isShowing() const {
    return pop->isShown();
}

void SettingPageController::Show() {
    engine::Node* content = pop->contentParent;
    WindowWiring::wire(content, "sound", [this] { OnSoundClick(); });
    WindowWiring::wire(content, "vibration", [this] { OnVibrationClick(); });
    WindowWiring::wire(content, "contact", [this] { OnContactClick(); });
    WindowWiring::wire(content, "restore", [this] { OnRestoreClick(); });
    WindowWiring::wire(content, "tracking", [this] { OnTrackingClick(); });
    WindowWiring::setActive(content, "tracking", consent.promptEnabled());
    WindowWiring::wire(content, "close", [this] { OnCloseClick(); });
    toggles->wire();
    showSwitches();
    // Remove-ads shows again (and re-wires) with each opening, unless ads are gone.
    WindowWiring::setActive(content, "no ads", true);
    toggles->layOut();
    pop->DoPopShowAnimation();
}

void SettingPageController::OnCloseClick() {
    pop->DoPopHideAnimation();
}

void SettingPageController::showSwitches() {
    showSwitch(soundBtn, ApplicationModel::sound());
    showSwitch(vibrationBtn, ApplicationModel::vibrate());
    toggles->showAll();
    WindowWiring::setText(pop->contentParent, "tracking/text",
                          consent.allowed() ? "Count installs: on" : "Count installs: off");
}

void SettingPageController::OnTrackingClick() {
    consent.setAnswer(!consent.allowed());
    showSwitches();
}

void SettingPageController::OnSoundClick() {
    ApplicationModel::setSound(!ApplicationModel::sound());
    showSwitches();
}

void SettingPageController::OnVibrationClick() {
    ApplicationModel::setVibrate(!ApplicationModel::vibrate());
    showSwitches();
    // Felt only when vibration is now on.
    ApplicationModel::MakeVibrate(HapticKind::Selection);
}

void SettingPageController::OnContactClick() {
    if (FeedbackUtils::Instance)
        FeedbackUtils::Instance->SendEmail();
    else
        engine::Log::error("no feedback mail to open");
}

void SettingPageController::OnRestoreClick() {
    if (PurchaseRestore::Instance)
        PurchaseRestore::Instance->Restore(nullptr);
    else
        engine::Log::warning("restore: no purchase manager to restore with");
}

}  // namespace game
