#include "services/TestAdOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doubles/RecordingStatistics.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInput.h"
#include "services/DesktopAdManager.h"

using platform::AdKind;
using platform::AdMode;

namespace {

// The overlay under a reference-size canvas, over a façade and its network
// whose units are ready at once and whose ads wait for the close button.
struct OverlayFixture : ::testing::Test {
    engine::Node canvasRoot{"canvas"};
    platform::TestAdNetwork network{[] {
        platform::TestAdNetwork::Config c;
        c.rewardedSeconds = 5;
        c.interstitialSeconds = 3;
        c.mode = AdMode::Ready;
        return c;
    }()};
    engine::MemoryPreferenceStore prefs;
    game::RecordingStatistics stats;
    game::DesktopAdManager ads{network, prefs, stats};
    game::TestAdOverlay* overlay = nullptr;
    std::unique_ptr<engine::UiInput> input;
    std::vector<bool> answers;
    int gameTaps = 0;

    OverlayFixture() {
        canvasRoot.addComponent<engine::Canvas>();
        // A game button under the overlay, where the close button is.
        engine::Node* below = canvasRoot.createChild("game button");
        below->addComponent<engine::RectTransform>()->stretchToParent();
        below->addComponent<engine::Image>();
        below->addComponent<engine::Button>()->setOnClick([this] { ++gameTaps; });

        overlay = game::TestAdOverlay::create(canvasRoot, network);
        input = std::make_unique<engine::UiInput>(canvasRoot);
        ads.start();
    }

    // One frame: the network's step, then the overlay follows.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            ads.update(0.25);
            overlay->update();
        }
    }
    void showReward() {
        ads.ShowReward(
            "revive", [this](bool earned) { answers.push_back(earned); }, "default");
        overlay->update();
    }
    engine::Node* part(const char* path) const { return overlay->node()->find(path); }
    std::string text(const char* path) const {
        return part(path)->getComponent<engine::Text>()->text;
    }
    std::string countdown() const {
        if (!part("ad/card/countdown pill")->activeSelf()) return "";
        return text("ad/card/countdown pill/countdown");
    }
    bool closeOffered() const { return part("ad/close")->activeSelf(); }
    // A tap at the centre of a node, through the interface's input.
    void tap(engine::Node* target) {
        glm::vec2 centre = engine::RectTransform::rectOf(*target).center();
        glm::vec2 pixel = canvasRoot.getComponent<engine::Canvas>()->canvasToScreen(centre);
        input->pointerDown(pixel);
        input->pointerUp(pixel);
    }
};

}  // namespace

TEST_F(OverlayFixture, TheLayoutBuildsAndDrawsCleanlyAndStartsHidden) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->node()->parent(), &canvasRoot);
    EXPECT_EQ(overlay->node()->siblingIndex(), canvasRoot.childCount() - 1);
    EXPECT_FALSE(overlay->adNode()->activeSelf());
    EXPECT_FALSE(overlay->bannerNode()->activeSelf());

    engine::LogCapture log;
    showReward();
    ads.ShowBanner();
    overlay->update();
    EXPECT_FALSE(engine::buildDrawList(canvasRoot).commands.empty());
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(OverlayFixture, RewardedCountdownReadsAtPointsOfTheVideo) {
    showReward();
    ASSERT_TRUE(overlay->adNode()->activeSelf());
    EXPECT_EQ(text("ad/card/kind"), "Rewarded video");
    EXPECT_EQ(text("ad/card/title"), "TEST AD");
    struct Point {
        double after;  // seconds since the last point
        const char* countdown;
    };
    for (Point p :
         {Point{0, "Reward in 5 s"}, Point{1, "Reward in 4 s"}, Point{0.25, "Reward in 4 s"},
          Point{3.5, "Reward in 1 s"}, Point{0.25, "Reward earned"}}) {
        run(p.after);
        EXPECT_EQ(countdown(), p.countdown) << "after " << p.after;
        // Closing a video early is allowed: it skips the reward.
        EXPECT_TRUE(closeOffered());
    }
}

TEST_F(OverlayFixture, InterstitialOffersItsCloseButtonOnceTheCountdownEnds) {
    ads.ShowInter("game_start", "default");
    overlay->update();
    EXPECT_EQ(text("ad/card/kind"), "Interstitial");
    EXPECT_EQ(countdown(), "You can close this ad in 3 s");
    EXPECT_FALSE(closeOffered());
    run(1);
    EXPECT_EQ(countdown(), "You can close this ad in 2 s");
    run(1.75);
    EXPECT_EQ(countdown(), "You can close this ad in 1 s");
    EXPECT_FALSE(closeOffered());
    run(0.25);
    EXPECT_EQ(countdown(), "");
    EXPECT_TRUE(closeOffered());

    tap(part("ad/close"));
    EXPECT_FALSE(overlay->adNode()->activeSelf());
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_EQ(gameTaps, 0);
}

TEST_F(OverlayFixture, TheCloseButtonEndsTheVideoWithItsOutcome) {
    struct Case {
        const char* name;
        double watch;
        bool earned;
    };
    for (Case c : {Case{"skipped", 2, false}, Case{"watched", 5, true}}) {
        SCOPED_TRACE(c.name);
        answers.clear();
        showReward();
        run(c.watch);
        // Taps elsewhere on the ad reach neither it nor the game below.
        tap(part("ad/card"));
        EXPECT_TRUE(ads.isShowingAd());
        tap(part("ad/close"));
        EXPECT_FALSE(overlay->adNode()->activeSelf());
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        EXPECT_EQ(gameTaps, 0);
    }
    // Once the ad is gone, taps reach the game again.
    tap(part("ad/close"));
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(OverlayFixture, TheBannerStripFollowsTheBanner) {
    ads.ShowBanner();
    overlay->update();
    EXPECT_TRUE(overlay->bannerNode()->activeSelf());
    EXPECT_EQ(text("banner/label"), "TEST BANNER");
    auto rect = engine::RectTransform::rectOf(*overlay->bannerNode());
    EXPECT_FLOAT_EQ(rect.width(), 1080);
    EXPECT_FLOAT_EQ(rect.height(), 150);
    EXPECT_FLOAT_EQ(rect.min.y, -960);

    ads.HideBanner();
    overlay->update();
    EXPECT_FALSE(overlay->bannerNode()->activeSelf());
}
