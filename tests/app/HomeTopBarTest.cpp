#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "engine/ui/Text.h"

using namespace game;

namespace {

struct Home : ::testing::Test {
    std::ostringstream out, err;
    std::unique_ptr<Simulator> sim;

    void SetUp() override {
        std::string error;
        CommandLine cl = CommandLine::parse(
            {"sim", "--seed", "3", "--size", "540x960", "--clock", "2026-12-23 10:00:00"}, error);
        ASSERT_EQ(error, "");
        sim = std::make_unique<Simulator>(cl, out, err);
        run("ads unready\nwait 3");
    }
    void run(const std::string& lines) { ASSERT_EQ(SimPlayer::run(*sim, lines), ""); }
};

}  // namespace

// A tap on full lives has nothing to sell: a short tip answers it. With a life
// missing the same tap opens the lives pop-up.
TEST_F(Home, TappingFullLivesAnswersWithATip) {
    run("click home/top bar/lives\nwait 1");
    nlohmann::json state = sim->state();
    ASSERT_EQ(state["alerts"].size(), 1u);
    EXPECT_EQ(state["alerts"][0]["title"], "Lives full");
    run("click alert/content/ok btn\nwait 1\npref set currlifes int 4\nclick home/top "
        "bar/lives\nwait 1");
    state = sim->state();
    EXPECT_TRUE(state["alerts"].empty());
    const auto& screens = state["screens"];
    EXPECT_NE(std::find(screens.begin(), screens.end(), "more lives"), screens.end());
}

// The left column keeps no holes: with the piggy bank hidden the entries below
// it move up into its place, evenly spaced from the top.
TEST_F(Home, TheLeftColumnClosesUpOverHiddenEntries) {
    nlohmann::json state = sim->state();
    const auto& rects = state["rects"];
    std::vector<double> tops;
    for (const char* path :
         {"home/left/limitBox", "home/left/piggyBank", "home/left/noAds", "home/left/gift"})
        if (rects.contains(path)) tops.push_back(rects[path][1].get<double>());
    ASSERT_GE(tops.size(), 3u);
    EXPECT_FALSE(rects.contains("home/left/piggyBank")) << "the piggy bank shows from the start";
    for (size_t i = 1; i < tops.size(); ++i) {
        EXPECT_GT(tops[i], tops[i - 1]);
        // One place apart, as the layout spaces them: no place left empty.
        EXPECT_LT(tops[i] - tops[i - 1], 140) << "a hole above entry " << i;
    }
}

// A coin spend that flies nothing shows on the home counter as soon as it is
// stored: the scene's store tells the counters the scene built.
TEST_F(Home, ACoinSpendShowsOnTheHomeCounterAtOnce) {
    run("pref set currlifes int 4\npref set game_coins_count int 300\nclick home/top "
        "bar/lives\nwait 1\nclick more lives/content/refill btn\nwait 0.1");
    EXPECT_EQ(sim->state()["coins"], 175);
    engine::Node* count = sim->game().canvas().find("home/top bar/coins/count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getComponent<engine::Text>()->text, "175");
}
