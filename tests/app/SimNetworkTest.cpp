#include "app/SimNetwork.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/SimFixture.h"
#include "services/NetworkUtils.h"

using namespace game;

namespace {

struct SimNet : SimFixture {
    void SetUp() override { startSim(std::nullopt, "2026-12-23 10:00:00"); }
};

}  // namespace

// The game checks the network as it starts and again at each "net" command;
// the state and the probe's requests follow the stand-in network.
TEST_F(SimNet, TheNetworkStateFollowsTheStandInNetwork) {
    run("wait 0.1");
    nlohmann::json net = sim->state()["net"];
    EXPECT_EQ(net["state"], "wifi");
    // The probe and the first start's report (accepted, so never sent again).
    int probes = 0, reports = 0;
    for (const auto& request : net["requests"]) {
        const std::string path = request.get<std::string>();
        probes += path == "/generate_204";
        reports += path.rfind("/tracker/firstopen/", 0) == 0;
    }
    EXPECT_EQ(net["requests"].size(), 2u);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(reports, 1);

    struct Case {
        const char* mode;
        const char* state;
        bool probeArrives;
    };
    for (const Case& c :
         {Case{"down", "notReachable", false}, Case{"unreachable", "neterror", false},
          Case{"slow", "neterror", true}, Case{"up", "wifi", true}}) {
        SCOPED_TRACE(c.mode);
        run(std::string("net ") + c.mode);
        nlohmann::json s = sim->state();
        EXPECT_EQ(s["net"]["mode"], c.mode);
        EXPECT_EQ(s["net"]["state"], c.state);
        EXPECT_EQ(s["net"]["requests"].size(), c.probeArrives ? 1u : 0u);
        int reports = 0;
        for (const nlohmann::json& event : s["events"])
            if (event["name"] == "ad_netstate") ++reports;
        EXPECT_EQ(reports, 1);
    }
}

// The stand-in network serves the first-open report too: accepted while it
// is up, refused in every other mode.
TEST_F(SimNet, TheFirstOpenReportIsAnsweredOnlyWhileTheNetworkIsUp) {
    for (const char* mode : {"up", "down", "unreachable", "slow"}) {
        SCOPED_TRACE(mode);
        run(std::string("net ") + mode);
        sim->state();
        std::vector<bool> answers;
        NetworkUtils::ReportFirstOpenATT("tricube01", "sim-device",
                                         [&](bool ok) { answers.push_back(ok); });
        run("frames 3");
        EXPECT_EQ(answers, std::vector<bool>{std::string(mode) == "up"});
        nlohmann::json requests = sim->state()["net"]["requests"];
        bool sent = std::string(mode) == "up" || std::string(mode) == "slow";
        ASSERT_EQ(requests.size(), sent ? 1u : 0u);
        if (sent) {
            EXPECT_EQ(requests[0].get<std::string>().rfind("/tracker/firstopen/tricube01?", 0), 0u);
        }
    }
}

TEST(SimNetScript, TheNetCommandTakesOneOfItsModes) {
    std::string error;
    EXPECT_TRUE(SimScript::parseLine("net unreachable", 1, error));
    EXPECT_FALSE(SimScript::parseLine("net offline", 7, error));
    EXPECT_EQ(error, "line 7: bad arguments for net: expected net up|down|unreachable|slow");
}
