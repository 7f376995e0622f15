#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "engine/prefs/TempFolder.h"

using namespace game;

namespace {

// The real game in the simulator on a player file of its own, so that a
// second run is the game started again.
struct FirstStart : ::testing::Test {
    TempFolder folder;
    std::ostringstream out, err;
    std::unique_ptr<Simulator> sim;

    void start(bool askConsent = true) {
        sim.reset();
        CommandLine cl;
        cl.mode = CommandLine::Mode::Sim;
        cl.seed = 3;
        cl.clock = "2026-12-23 10:00:00";
        cl.prefsFile = (folder / "prefs.sqlite").string();
        cl.askConsent = askConsent;
        sim = std::make_unique<Simulator>(cl, out, err);
        run("wait 3");
    }
    void run(const std::string& lines) { ASSERT_EQ(SimPlayer::run(*sim, lines), ""); }
    bool showing(const nlohmann::json& state, const std::string& screen) const {
        const nlohmann::json& screens = state["screens"];
        return std::find(screens.begin(), screens.end(), screen) != screens.end();
    }
    // The first-open reports the simulator's server received since the last
    // state: "ATT" for one made after the prompt, "plain" for one without.
    static std::vector<std::string> reports(const nlohmann::json& state) {
        std::vector<std::string> found;
        for (const nlohmann::json& request : state["net"]["requests"]) {
            const std::string path = request.get<std::string>();
            if (path.find("/tracker/firstopen/") == std::string::npos) continue;
            found.push_back(path.find("track_type=ATT") != std::string::npos ? "ATT" : "plain");
        }
        return found;
    }
    // The ad reports since the last state, as "event_type ad_type position".
    static std::vector<std::string> adReports(const nlohmann::json& state) {
        std::vector<std::string> found;
        for (const nlohmann::json& event : state["events"]) {
            if (event["name"] != "ad_event") continue;
            std::string line;
            for (const char* key : {"event_type", "ad_type", "position"})
                for (const nlohmann::json& p : event["params"])
                    if (p["key"] == key) {
                        if (!line.empty()) line += ' ';
                        line += p["value"].get<std::string>();
                    }
            found.push_back(line);
        }
        return found;
    }
};

}  // namespace

// Allowed at the first start, the report goes out marked as made after the
// prompt; the question is never asked again and the report not repeated.
TEST_F(FirstStart, AllowedOnceTheReportCarriesTheConsentAndIsNotAskedAgain) {
    start();
    nlohmann::json state = sim->state();
    ASSERT_TRUE(showing(state, "consent"));
    EXPECT_EQ(reports(state), std::vector<std::string>{});

    run("click consent/content/allow btn\nwait 1");
    state = sim->state();
    EXPECT_FALSE(showing(state, "consent"));
    EXPECT_EQ(reports(state), std::vector<std::string>{"ATT"});

    start();
    state = sim->state();
    EXPECT_FALSE(showing(state, "consent"));
    EXPECT_EQ(reports(state), std::vector<std::string>{});
}

// "Not now" (or back) sends nothing, now or at later starts, until the
// player turns it on in the settings; the answer survives a restart.
TEST_F(FirstStart, WithoutConsentNothingIsSentUntilTheSettingsAllowIt) {
    start();
    ASSERT_TRUE(showing(sim->state(), "consent"));
    run("key escape\nwait 1");
    nlohmann::json state = sim->state();
    EXPECT_FALSE(showing(state, "consent"));
    EXPECT_EQ(reports(state), std::vector<std::string>{});

    start();
    state = sim->state();
    EXPECT_FALSE(showing(state, "consent"));
    EXPECT_EQ(reports(state), std::vector<std::string>{});

    run("click home/top bar/settings btn\nwait 1\nclick settings/content/tracking\nwait 1");
    EXPECT_EQ(reports(sim->state()), std::vector<std::string>{"ATT"});
}

// A build that does not ask sends the report as the device's own tracking
// switch allows, and shows no question.
TEST_F(FirstStart, ABuildThatDoesNotAskReportsWithoutTheQuestion) {
    start(false);
    nlohmann::json state = sim->state();
    EXPECT_FALSE(showing(state, "consent"));
    EXPECT_EQ(reports(state), std::vector<std::string>{"plain"});
}

// A tap on the body of each kind of test ad is one click report of its
// slot; it opens nothing.
TEST_F(FirstStart, ATapOnEachKindOfTestAdIsReportedOnceAsAClick) {
    start(false);
    run("ads ready\nlevel 3\nwait 4");
    nlohmann::json state = sim->state();
    ASSERT_TRUE(showing(state, "test ads/ad"));
    run("click test ads/ad/card");
    state = sim->state();
    EXPECT_EQ(adReports(state), std::vector<std::string>{"click inter game_start"});
    EXPECT_EQ(state["opened"], nlohmann::json::array());

    run("ads native load\nads native show\nads crosspromo show");
    state = sim->state();
    ASSERT_TRUE(showing(state, "test ads/native"));
    ASSERT_TRUE(showing(state, "test ads/cross promo"));
    EXPECT_TRUE(state["ads"]["native"]);
    EXPECT_TRUE(state["ads"]["crossPromo"]);
    run("click test ads/native\nclick test ads/cross promo");
    EXPECT_EQ(adReports(sim->state()),
              (std::vector<std::string>{"click native native", "click cross_promo cross_promo"}));
    run("ads native hide\nads crosspromo hide");
    state = sim->state();
    EXPECT_FALSE(state["ads"]["native"]);
    EXPECT_FALSE(state["ads"]["crossPromo"]);
}
