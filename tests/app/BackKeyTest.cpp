#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"

using game::CommandLine;
using game::Simulator;

namespace {

// One window (or none) on top when the player presses Esc, and what Esc must
// leave behind: the close button's work, a pause, or nothing at all.
struct BackCase {
    std::string name;
    // From the home screen, with ads unready unless the lines say otherwise.
    std::string open;
    // Then fill the tray by tapping (the out-of-space revive), or win the level.
    enum class Then { Nothing, FillTray, Win } then = Then::Nothing;
    // A button that proves the window is open before Esc (empty: none).
    std::string openButton;
    // The screens open a moment after Esc, and two seconds later (banners left out).
    std::vector<std::string> screensAfter;
    // The level clock counts down after Esc.
    bool clockRuns = false;
    // Lives Esc (with what it closed) costs.
    int livesSpent = 0;
};

CommandLine simCommandLine() {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 3;
    cl.clock = "2026-06-01 12:00:00";
    return cl;
}

// The open screens without the test network's banner strip.
std::vector<std::string> screensOf(const nlohmann::json& state) {
    std::vector<std::string> screens;
    for (const auto& name : state["screens"])
        if (name.get<std::string>() != "test ads/banner") screens.push_back(name);
    return screens;
}

bool hasButton(const nlohmann::json& state, const std::string& path) {
    const auto& buttons = state["buttons"];
    return std::find(buttons.begin(), buttons.end(), path) != buttons.end();
}

std::string fillTray(Simulator& sim) {
    std::mt19937 random(1);
    for (int taps = 0; taps < 50 && !sim.state()["flags"]["gameOver"].get<bool>(); ++taps) {
        auto cube = SimPlayer::randomPick(sim.state(), random);
        if (!cube) return "the level ended before the tray was full";
        if (auto error = SimPlayer::run(sim, "tap " + std::to_string(*cube) + "\nwait 0.7");
            !error.empty())
            return error;
    }
    return SimPlayer::run(sim, "wait 2");
}

void checkBack(const BackCase& c) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    Simulator sim(simCommandLine(), out, err);
    ASSERT_EQ(SimPlayer::run(sim, "ads unready\nwait 3\n" + c.open), "");
    if (c.then == BackCase::Then::FillTray) {
        ASSERT_EQ(fillTray(sim), "");
    }
    if (c.then == BackCase::Then::Win) {
        ASSERT_TRUE(SimPlayer::winLevel(sim));
        ASSERT_EQ(SimPlayer::run(sim, "wait 12"), "");
    }
    nlohmann::json before = sim.state();
    if (!c.openButton.empty()) {
        ASSERT_TRUE(hasButton(before, c.openButton)) << before["buttons"];
    }

    ASSERT_EQ(SimPlayer::run(sim, "key escape\nwait 1"), "");
    nlohmann::json after = sim.state();
    EXPECT_EQ(screensOf(after), c.screensAfter);
    ASSERT_EQ(SimPlayer::run(sim, "wait 2"), "");
    nlohmann::json later = sim.state();
    EXPECT_EQ(screensOf(later), c.screensAfter) << "what Esc left must stay as it is";
    if (after.contains("timer") && later.contains("timer")) {
        const bool counted = later["timer"].get<int>() < after["timer"].get<int>();
        EXPECT_EQ(counted, c.clockRuns) << after["timer"] << " then " << later["timer"];
    }
    EXPECT_EQ(before["lives"].get<int>() - later["lives"].get<int>(), c.livesSpent);
}

}  // namespace

// Esc closes the top pop-up as its close button would, pauses a level only
// when nothing is open and play runs, and does nothing over a window without
// a close (failure, victory) or over an ad that offers none yet.
// A paid product of the shop, through the store.
constexpr const char* ShopCoinPack = "shop/Scroll View/content/coin packs/150 coins/buy btn";

TEST(BackKey, ClosesTheTopWindowPausesOnlyOpenPlayAndLeavesClosableLessWindows) {
    const std::string pause = "click play/top bar/pause btn\nwait 1\n";
    const std::string timeOut = "level 3\nwait 3\nwait 400\n";
    const std::string reviveTime = "revive page/revive_timeout_vediofree/content/close btn";
    const std::vector<BackCase> cases = {
        {"home with nothing open", "", {}, "home/start btn", {"home"}},
        {"a level being played pauses", "level 6\nwait 3", {}, "", {"play", "pause window"}},
        {"the pause window continues play",
         "level 6\nwait 3\n" + pause,
         {},
         "pause window/content/close",
         {"play"},
         true},
        {"the quit confirmation goes back to play",
         "level 6\nwait 3\n" + pause + "click pause window/content/home\nwait 1",
         {},
         "quit confirm/content/close",
         {"play"},
         true},
        {"the booster purchase closes and the clock runs again",
         "pref set hint_count int 0\nlevel 6\nwait 3\nhint\nwait 1",
         {},
         "play/booster buy/content/close btn",
         {"play"},
         true},
        {"the out-of-time revive is declined: the failure screen",
         timeOut,
         {},
         reviveTime,
         {"play", "fail window"},
         false,
         1},
        {"the out-of-space revive is declined: the failure screen",
         "level 6\nwait 3",
         BackCase::Then::FillTray,
         "revive page/revive_spaceout_vediofree/content/close btn",
         {"play", "fail window"},
         false,
         1},
        {"the failure screen has no close: nothing happens",
         timeOut + "click " + reviveTime + "\nwait 1.5",
         {},
         "fail window/content/try again",
         {"play", "fail window"}},
        {"the victory screen has no close: nothing happens",
         "level 2\nwait 3",
         BackCase::Then::Win,
         "victory window/content/next",
         {"play", "victory window"}},
        {"the buy-lives pop-up closes",
         "pref set currlifes int 3\nwait 0.5\nclick home/top bar/lives\nwait 1",
         {},
         "more lives/content/CloseBtn",
         {"home"}},
        {"the buy-lives pop-up over the failure screen closes to it",
         "pref set currlifes int 1\n" + timeOut + "click " + reviveTime +
             "\nwait 1.5\nclick fail window/content/try again\nwait 1",
         {},
         "more lives/content/CloseBtn",
         {"play", "fail window"}},
        {"the shop closes",
         "click home/right/shop btn\nwait 1",
         {},
         "shop/top bar/close btn",
         {"home"}},
        {"the store's dialog cancels the purchase: the alert says so",
         "store dialog\nclick home/right/shop btn\nwait 1\nclick " + std::string(ShopCoinPack) +
             "\nwait 1",
         {},
         "store dialog/card/cancel",
         {"home", "shop", "alert"}},
        {"an alert closes as its OK would",
         "store decline\nclick home/right/shop btn\nwait 1\nclick " + std::string(ShopCoinPack) +
             "\nwait 1",
         {},
         "alert/content/ok btn",
         {"home", "shop"}},
        {"an interstitial counting down keeps back to itself",
         "ads ready\nlevel 3\nwait 2.6",
         {},
         "",
         {"play", "test ads/ad"}},
        {"an interstitial that may be closed closes",
         "ads ready\nlevel 3\nwait 6.5",
         {},
         "test ads/ad/close",
         {"play"},
         true},
    };
    for (const BackCase& c : cases)
        checkBack(c);
}
