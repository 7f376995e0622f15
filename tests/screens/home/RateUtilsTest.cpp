#include <gtest/gtest.h>

#include "platform/DeviceInfo.h"
#include "platform/UrlRecorder.h"
#include "screens/home/EconomyFixture.h"
#include "screens/home/RateUtils.h"
#include "screens/home/ReviewPrompt.h"
#include "services/FeedbackUtils.h"

using namespace game;

namespace {

constexpr std::int64_t ThreeDays = 3 * 86400;

struct RatingFixture : game::testing::EconomyFixture {
    engine::Node* window = layout("layouts/rating.json");
    ReviewPrompt prompt{*window, services, ThreeDays};
    RateUtils rating{prompt, "https://store.example/tricube"};
    platform::UrlRecorder urls;
    FeedbackUtils feedback{platform::DeviceInfo{}, "help@example.com"};

    // Asks as the victory screen does and answers with the button at `path`.
    void askAndAnswer(const char* path) {
        RatingScreen::Instance->TryShow();
        framesFor(0.5f);
        ASSERT_TRUE(prompt.isShowing());
        click(window, std::string("content/") + path);
        click(window, std::string("content/") + path);
        framesFor(1.5f);
        EXPECT_FALSE(prompt.isShowing());
    }
};

TEST_F(RatingFixture, LaterKeepsAskingEveryOtherAnswerEndsIt) {
    struct Case {
        const char* button;
        bool stillOn;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"later btn", true, {}},
        {"never btn", false, {}},
        {"rate btn", false, {"https://store.example/tricube"}},
        {"feedback btn", false, {feedback.mailLink("help@example.com")}},
    };
    for (const Case& c : cases) {
        store.deleteAll();
        askAndAnswer(c.button);
        EXPECT_EQ(rating.enabled(), c.stillOn) << c.button;
        // A double tap answers once.
        EXPECT_EQ(urls.take(), c.opened) << c.button;
    }
}

// Like a store's own prompt it keeps its pace: again only three days after
// it last showed, and never once switched off.
TEST_F(RatingFixture, ThePromptShowsAgainOnlyAfterThreeDays) {
    const engine::DateTime start = clock.localNow();
    askAndAnswer("later btn");
    struct Moment {
        std::int64_t secondsLater;
        bool shows;
    };
    for (Moment m : {Moment{60, false}, Moment{ThreeDays - 60, false}, Moment{ThreeDays, true}}) {
        clock.setLocal(start.addSeconds(m.secondsLater));
        EXPECT_EQ(prompt.canShow(), m.shows) << m.secondsLater;
    }
    askAndAnswer("never btn");
    clock.setLocal(start.addSeconds(10 * ThreeDays));
    rating.TryRateUS();
    EXPECT_FALSE(prompt.isShowing());
}

TEST(RateLinks, EachPlatformGetsItsStoresLink) {
    RateUtils::StoreLinks links{"ios", "android", "web"};
    EXPECT_EQ(links.forPlatform("iOS"), "ios");
    EXPECT_EQ(links.forPlatform("Android"), "android");
    EXPECT_EQ(links.forPlatform("Linux"), "web");
}

}  // namespace
