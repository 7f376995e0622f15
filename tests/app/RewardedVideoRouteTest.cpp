#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/SimFixture.h"
#include "board/GameManager.h"
#include "engine/core/Log.h"

using namespace game;

namespace {

// The real game in the simulator, with videos that grant their reward at once.
struct RewardedRoute : SimFixture {
    void SetUp() override {
        startSim(4, "2026-12-23 10:00:00");
        run("ads complete");
        run("wait 3");
    }
    // The ad reports since the last state, as "event_type position".
    std::vector<std::string> adReports(const nlohmann::json& state) const {
        std::vector<std::string> reports;
        for (const nlohmann::json& event : state["events"])
            if (event["name"] == "ad_event")
                reports.push_back(param(event, "event_type") + " " + param(event, "position"));
        return reports;
    }
    // An event's parameters are a list of key, type and value, in order.
    static std::string param(const nlohmann::json& event, const std::string& key) {
        for (const nlohmann::json& p : event["params"])
            if (p["key"] == key) return p["value"].get<std::string>();
        return "(no " + key + ")";
    }
    float lastAd() const { return GameManager::Instance->lastAdTimeStamp; }
};

}  // namespace

// The revive video goes through the board: it is asked for and reported
// under "revive", and the reward it earns starts the protection window, so
// the next level's start shows no interstitial until that window has passed.
TEST_F(RewardedRoute, ARevivalVideoGoesThroughTheBoardAndProtectsTheNextStart) {
    EXPECT_FLOAT_EQ(GameManager::Instance->ADProtect, 30);
    run("level 3");
    nlohmann::json state = sim->state();
    for (int i = 0; i < 300 && !showing(state, "revive_timeout_vediofree"); ++i) {
        run("wait 1");
        state = sim->state();
    }
    ASSERT_TRUE(showing(state, "revive_timeout_vediofree"));

    run("click revive page/revive_timeout_vediofree/content/daily free");
    run("wait 1");
    state = sim->state();
    EXPECT_EQ(adReports(state), (std::vector<std::string>{"is_ready revive", "show revive"}));
    EXPECT_NEAR(lastAd(), state["t"].get<double>() - 1, 0.1);

    engine::LogCapture log;
    run("level 4");
    run("wait 2");
    EXPECT_TRUE(log.contains(engine::LogLevel::Debug, "in protect"));
    for (const std::string& report : adReports(sim->state()))
        EXPECT_NE(report, "show game_start");

    run("wait 30");
    run("level 4");
    run("wait 2");
    std::vector<std::string> reports = adReports(sim->state());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "show game_start"), reports.end());
}

TEST_F(RewardedRoute, TheDoubleStarsVideoGoesThroughTheBoard) {
    run("level 3");
    run("wait 2");
    ASSERT_TRUE(SimPlayer::winLevel(*sim));
    nlohmann::json state = sim->state();
    for (int i = 0; i < 20 && !showing(state, "victory window"); ++i) {
        run("wait 0.5");
        state = sim->state();
    }
    ASSERT_TRUE(showing(state, "victory window"));
    run("wait 2");
    sim->state();
    float before = lastAd();

    run("click victory window/content/video");
    run("wait 2");
    EXPECT_EQ(adReports(sim->state()),
              (std::vector<std::string>{"is_ready doubles_star", "show doubles_star"}));
    EXPECT_GT(lastAd(), before);
}

// The shop's video coins go through the board too: one query and one show
// under "store_coins", and the reward starts the protection window.
TEST_F(RewardedRoute, TheShopsVideoCoinsGoThroughTheBoard) {
    run("click home/right/shop btn");
    run("wait 1.5");
    sim->state();

    run("click shop/Scroll View/content/video coins/video btn");
    run("wait 2");
    nlohmann::json state = sim->state();
    EXPECT_EQ(adReports(state),
              (std::vector<std::string>{"is_ready store_coins", "show store_coins"}));
    EXPECT_NEAR(lastAd(), state["t"].get<double>() - 2, 0.1);
}

// With no video ready the shop's button still asks the board, so the
// placement's readiness is reported, as the lives pop-up's button does; no
// video shows and the button keeps working once one is ready.
TEST_F(RewardedRoute, TheShopsVideoButtonReportsReadinessWithNoVideoReady) {
    run("ads unready");
    run("click home/right/shop btn");
    run("wait 1.5");
    sim->state();

    run("click shop/Scroll View/content/video coins/video btn");
    run("wait 2");
    EXPECT_EQ(adReports(sim->state()), (std::vector<std::string>{"is_ready store_coins"}));

    run("ads complete");
    run("click shop/Scroll View/content/video coins/video btn");
    run("wait 2");
    EXPECT_EQ(adReports(sim->state()),
              (std::vector<std::string>{"is_ready store_coins", "show store_coins"}));
}
