#include "screens/home/RateUtils.h"

#include "data/ApplicationModel.h"
#include "engine/res/Settings.h"
#include "platform/UrlOpener.h"
#include "services/FeedbackUtils.h"

namespace game {

namespace {

// A link pattern with "{0}" in place of the app's id.
std::string withId(std::string pattern, const std::string& id) {
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, id);
    return pattern;
}

}  // namespace

RateUtils::StoreLinks RateUtils::StoreLinks::fromSettings(const std::string& packageId) {
    StoreLinks links;
    links.iosReviewLink = withId(engine::Settings::getString("rating.reviewLink"),
                                 engine::Settings::getString("rating.iosAppId"));
    links.androidMarketLink = withId(engine::Settings::getString("rating.marketLink"), packageId);
    links.webLink = withId(engine::Settings::getString("rating.webLink"), packageId);
    return links;
}

const std::string& RateUtils::StoreLinks::forPlatform(const std::string& platform) const {
    if (platform == "iOS") return iosReviewLink;
    if (platform == "Android") return androidMarketLink;
    return webLink;
}

RateUtils::RateUtils(ReviewPrompt& prompt, std::string rateLink)
    : prompt(prompt), rateLink(std::move(rateLink)) {}

bool RateUtils::enabled() const {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    return store && store->getInt(OffKey, 0) != 1;
}

void RateUtils::switchOff() {
    if (engine::PreferenceStore* store = ApplicationModel::preferences()) store->setInt(OffKey, 1);
}

void RateUtils::TryRateUS() {
    if (!enabled() || !prompt.canShow() || prompt.isShowing()) return;
    prompt.Show([this](ReviewPrompt::Answer answer) { RatingCallback(answer); });
}

void RateUtils::RatingCallback(ReviewPrompt::Answer action) {
    switch (action) {
        case ReviewPrompt::Answer::Rate:
            platform::UrlOpener::Instance->open(rateLink);
            switchOff();
            break;
        case ReviewPrompt::Answer::Feedback:
            FeedbackUtils::Instance->SendEmail();
            switchOff();
            break;
        case ReviewPrompt::Answer::Refuse:
            switchOff();
            break;
        case ReviewPrompt::Answer::Postpone:
            break;
    }
}

}  // namespace game
