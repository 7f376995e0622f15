#include "screens/home/SettingPageController.h"

#include "board/LevelBoard.h"
#include "data/ApplicationModel.h"
#include "data/ComfortSettings.h"
#include "data/Translations.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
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
constexpr float TogglesTop = 375.0f;
constexpr float TogglesBottomMargin = 130.0f;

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

    // Below the two big switches, top to bottom: the switch rows, the
    // language, then the buttons.
    toggles = std::make_unique<SettingToggles>(*content, TogglesTop, TogglesBottomMargin);
    // Relaxed mode changes only on the home screen; during a level its row
    // is disabled and the note under it says where it changes.
    toggles->addToggle("relaxed", "Relaxed mode", &ApplicationModel::relaxed, [](bool on) {
        if (canSwitchRelaxed()) ApplicationModel::setRelaxed(on);
    });
    relaxedBtn = content->find("relaxed");
    toggles->addEntry("relaxed note");
    toggles->addToggle("reduced motion", "Reduced motion", &ComfortSettings::reducedMotion,
                       &ComfortSettings::setReducedMotion);
    toggles->addToggle("larger text", "Larger text", &ComfortSettings::largerText,
                       &ComfortSettings::setLargerText);
    // The consent to counting installs, in builds that ask for it.
    toggles->addToggle(
        "tracking", "Count installs", [this] { return this->consent.allowed(); },
        [this](bool allowed) { this->consent.setAnswer(allowed); });
    for (const char* entry : {"language", "contact", "restore", "no ads", "replay"})
        toggles->addEntry(entry);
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
    WindowWiring::wire(content, "language", [this] { OnLanguageClick(); });
    WindowWiring::wire(content, "contact", [this] { OnContactClick(); });
    WindowWiring::wire(content, "restore", [this] { OnRestoreClick(); });
    WindowWiring::setActive(content, "tracking", consent.promptEnabled());
    WindowWiring::wire(content, "close", [this] { OnCloseClick(); });
    // "Save a replay" while the session is recorded.
    WindowWiring::setActive(content, "replay", ReplaySaver::Instance->recorded());
    WindowWiring::wire(content, "replay", [] { ReplaySaver::Instance->SaveReplay(); });
    toggles->wire();
    showSwitches();
    // Remove-ads shows again (and re-wires) with each opening, unless ads are gone.
    WindowWiring::setActive(content, "no ads", true);
    // The rows shown this time stand one under the other.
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
    // During a level the relaxed switch stays as it is and says where it changes.
    const bool canSwitch = canSwitchRelaxed();
    if (relaxedBtn)
        if (auto* button = relaxedBtn->getComponent<engine::Button>())
            button->interactable = canSwitch;
    WindowWiring::setActive(pop->contentParent, "relaxed note", !canSwitch);
    // The language's own name, which reads the same in every language.
    std::string name = Translations::current();
    for (const Translations::Language& l : Translations::languages())
        if (l.code == Translations::current()) name = l.name;
    WindowWiring::setText(pop->contentParent, "language/value/text", name);
}

void SettingPageController::OnLanguageClick() {
    const auto& all = Translations::languages();
    size_t next = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == Translations::current()) next = (i + 1) % all.size();
    ApplicationModel::setLanguage(all[next].code);
    Translations::use(all[next].code);
    showSwitches();
}

bool SettingPageController::canSwitchRelaxed() {
    return !LevelBoard::Instance->hasCubes();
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
    FeedbackUtils::Instance->SendEmail();
}

void SettingPageController::OnRestoreClick() {
    PurchaseRestore::Instance->Restore(nullptr);
}

}  // namespace game
