#include "services/TrackingConsent.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/res/Settings.h"
#include "services/AnalyticsFacade.h"

namespace game {

bool TrackingConsent::promptEnabled() const {
    if (reportPossible && !reportPossible()) return false;
    return engine::Settings::getBool(PromptSetting, true);
}

std::optional<bool> TrackingConsent::answer() const {
    if (!prefs.hasKey(Key)) return std::nullopt;
    return prefs.getInt(Key, 0) == 1;
}

bool TrackingConsent::due() const {
    return promptEnabled() && !answer() && prefs.getInt(AnalyticsKeys::FirstOpenLogged, 0) != 1;
}

bool TrackingConsent::setAnswer(bool allowed) {
    // A write that did not reach the file is no answer: the question stays.
    if (!prefs.setInt(Key, allowed ? 1 : 0)) {
        engine::Log::error("could not store the tracking consent");
        return false;
    }
    onAnswer.notify(allowed);
    return true;
}

}  // namespace game
