#pragma once

#include <functional>
#include <optional>

#include "platform/Listeners.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// The player's answer to whether the game may use an identifier of this
// device to count installs. It is asked once, on the first start, while the
// first-open report is still to be sent and a build has somewhere to send it
// (a build without a tracking endpoint asks nothing), and stored as
// "tracking_consent" (1 allowed, 0 not now); the settings let the player
// change it. Without
// consent no first-open report is sent. The setting "firstOpen.askConsent"
// (default true) turns the question off for builds that do not need it: the
// report then follows the device's own tracking switch.
class TrackingConsent {
public:
    static constexpr const char* Key = "tracking_consent";
    static constexpr const char* PromptSetting = "firstOpen.askConsent";

    // `reportPossible` tells whether this build can send the report at all
    // (none: it can).
    explicit TrackingConsent(engine::PreferenceStore& prefs,
                             std::function<bool()> reportPossible = nullptr)
        : prefs(prefs), reportPossible(std::move(reportPossible)) {}

    // Whether this build asks at all: the setting, and a report to send.
    bool promptEnabled() const;
    // The stored answer; nothing before the player answered.
    std::optional<bool> answer() const;
    bool allowed() const { return answer() == true; }
    // The question is to be asked now: the build asks, the player has not
    // answered, and the first-open report has not been sent yet.
    bool due() const;
    // Stores the answer and tells the listeners; false, with nothing
    // changed, when it could not be stored.
    bool setAnswer(bool allowed);

    // Hears each answer stored (true: allowed).
    platform::Listeners<bool> onAnswer;

private:
    engine::PreferenceStore& prefs;
    std::function<bool()> reportPossible;
};

}  // namespace game
