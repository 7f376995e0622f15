#pragma once

#include <string>

#include "engine/core/InstanceClaim.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/home/ReviewPrompt.h"

namespace game {

// Asks the player to rate the game, from the victory screen. "Rate" opens
// the store's review page, "Feedback" the support mail; either, or "No,
// thanks", switches the asking off for good; "Later" leaves it on.
class RateUtils : public RatingScreen {
public:
    // Set to 1 once the player answered for good.
    static constexpr const char* OffKey = "rating_off";

    // Where "Rate" goes: the review link of the store of this platform.
    struct StoreLinks {
        std::string iosReviewLink;
        std::string androidMarketLink;
        // Any other platform (the desktop): the store's web page.
        std::string webLink;
        // From the settings "rating.*" and "app.packageId".
        static StoreLinks fromSettings(const std::string& packageId);
        // The link for a platform as SDL names it ("iOS", "Android", "Linux", ...).
        const std::string& forPlatform(const std::string& platform) const;
    };

    // rateLink: where "Rate" goes (StoreLinks::forPlatform of this platform).
    RateUtils(ReviewPrompt& prompt, std::string rateLink);

    void TryShow() override { TryRateUS(); }
    // Shows the prompt when it is on and its own rule lets it.
    void TryRateUS();
    void RatingCallback(ReviewPrompt::Answer action);
    // The player has not switched the asking off.
    bool enabled() const;

private:
    void switchOff();

    ReviewPrompt& prompt;
    std::string rateLink;
    engine::InstanceClaim<RatingScreen> handle{RatingScreen::Instance, this};
};

}  // namespace game
