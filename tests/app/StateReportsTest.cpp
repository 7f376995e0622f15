#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SimFixture.h"
#include "engine/core/StateReport.h"

namespace {

struct StateReports : SimFixture {
    void SetUp() override { startSim(3, "2026-06-01 12:00:00"); }
};

// A part that reports one key.
struct ExtraPart : engine::StateReport {
    void reportState(nlohmann::json& state, const engine::StateView&) const override {
        state["extra"] = "here";
    }
};

// The keys the board and the screens write of themselves, by path.
const std::vector<std::string> ReportedKeys = {
    "/cubes",           "/slots",         "/tray",           "/pairs",
    "/placed",          "/flags/success", "/timer",          "/stars",
    "/combo",           "/tutorial/step", "/unlockGlow",     "/chests/stars",
    "/chests/starText", "/chests/reward", "/piggy/coins",    "/piggy/open",
    "/offer/face",      "/offer/product", "/offer/timeLeft", "/alerts"};

}  // namespace

// Every screen and the board write their own part of the state, at home and in
// a level; the lives widget only while it is on screen.
TEST_F(StateReports, TheBoardAndEveryScreenReportThemselvesAtHomeAndInALevel) {
    run("wait 3");
    nlohmann::json home = sim->state();
    run("level 2\nwait 3");
    nlohmann::json level = sim->state();
    for (const std::string& key : ReportedKeys) {
        EXPECT_TRUE(home.contains(nlohmann::json::json_pointer(key))) << "home: " << key;
        EXPECT_TRUE(level.contains(nlohmann::json::json_pointer(key))) << "level: " << key;
    }
    EXPECT_TRUE(home.contains("lifeText"));
    EXPECT_FALSE(level.contains("lifeText"));
    EXPECT_FALSE(level["cubes"].empty());
    EXPECT_EQ(level["cubes"][0]["id"], 0);
}

// A part that reports itself shows in the state while it lives, with no line
// about it in the simulator.
TEST_F(StateReports, APartMadeBesideTheGameShowsWhileItLives) {
    auto extra = std::make_unique<ExtraPart>();
    EXPECT_EQ(sim->state()["extra"], "here");
    extra.reset();
    EXPECT_FALSE(sim->state().contains("extra"));
}
