#include "services/mediation/AdConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using game::AdConfig;
using game::AdSlotConfig;
using game::AdType;

TEST(AdConfig, TheShippedConfigurationReadsWithItsUnitsInPriorityOrder) {
    engine::LogCapture log;
    AdConfig config = AdConfig::load();
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
    EXPECT_DOUBLE_EQ(config.interProtectSeconds, 30);
    EXPECT_FALSE(config.ttadApp.empty());

    struct Slot {
        const char* name;
        AdType type;
        std::vector<std::string> codes;
    };
    for (const Slot& want :
         {Slot{"main_inter", AdType::Interstitial, {"admob_inter", "ttad_inter"}},
          Slot{"main_reward", AdType::RewardedVideo, {"ttad_reward"}},
          Slot{"banner", AdType::Banner, {"fb_banner"}}}) {
        SCOPED_TRACE(want.name);
        const AdSlotConfig* slot = config.slot(want.name);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->adType, want.type);
        std::vector<std::string> codes;
        for (const auto& unit : slot->units) {
            codes.push_back(unit.code);
            EXPECT_EQ(unit.slot, want.name);
            EXPECT_EQ(unit.adType, want.type);
        }
        EXPECT_EQ(codes, want.codes);
    }
}

TEST(AdConfig, PrioritiesOrderUnitsAndTheListBreaksTies) {
    std::string error;
    auto config = AdConfig::parse(R"({"networks": ["admob"], "slots": [
        {"name": "main_inter", "adType": 1, "units": [
            {"code": "c", "network": "admob", "key": "k3", "priority": 2},
            {"code": "a", "network": "admob", "key": "k1", "priority": 1},
            {"code": "b", "network": "admob", "key": "k2", "priority": 1}]}]})",
                                  error);
    ASSERT_TRUE(config) << error;
    std::vector<std::string> codes;
    for (const auto& unit : config->slot("main_inter")->units)
        codes.push_back(unit.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"a", "b", "c"}));
    // Left out, the protection window and the back-off take their defaults.
    EXPECT_DOUBLE_EQ(config->interProtectSeconds, -1);
    EXPECT_EQ(config->slot("main_inter")->retrySeconds, (std::vector<double>{2, 4, 8, 16, 32}));
}

TEST(AdConfig, ABrokenConfigurationSaysWhereItIsWrong) {
    struct Case {
        std::string text;
        const char* error;
    };
    const std::string unit = R"({"code": "a", "network": "admob", "key": "k"})";
    for (const Case& c : std::vector<Case>{
             {"{", "the configuration is not JSON"},
             {"[]", "the configuration is not a JSON object"},
             {R"({"slots": []})", "AdCfg has no list of networks"},
             {R"({"networks": ["admob"], "slots": [{"name": "s", "adType": 4, "units": []}]})",
              "AdCfg.slots[0].adType is not 0, 1, 2 or 3"},
             {R"({"networks": ["admob"], "slots": [{"name": "s", "adType": 1, "units": [
                 {"code": "a", "network": "unity", "key": "k"}]}]})",
              "AdCfg.slots[0].units[0] names the network \"unity\", which is not in networks"},
             {R"({"networks": ["admob"], "slots": [{"name": "s", "adType": 1, "units": [
                 {"code": "a", "network": "admob"}]}]})",
              "AdCfg.slots[0].units[0] has no key"},
             {R"({"networks": ["admob"], "slots": [{"name": "s", "adType": 1,
                 "retrySeconds": [2, -1], "units": []}]})",
              "AdCfg.slots[0].retrySeconds is not a list of seconds"},
             {R"({"networks": ["admob"], "slots": [{"name": "s", "adType": 1,
                 "loadTimeoutSeconds": 0, "units": []}]})",
              "AdCfg.slots[0].loadTimeoutSeconds is not above 0"},
             {R"({"networks": ["admob"], "slots": [
                 {"name": "s", "adType": 1, "units": [)" +
                  unit + R"(]},
                 {"name": "t", "adType": 1, "units": [)" +
                  unit + R"(]}]})",
              "AdCfg.slots[1] repeats the unit code \"a\""},
             {R"({"interProtectSeconds": "30", "networks": [], "slots": []})",
              "AdCfg.interProtectSeconds is not a number"},
         }) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(AdConfig::parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(AdConfig, TheBackOffGrowsThenKeepsItsLastWait) {
    const std::vector<double> retry{2, 4, 8};
    std::vector<double> waits;
    for (int failures = 1; failures <= 5; ++failures)
        waits.push_back(AdSlotConfig::retryAfter(retry, failures));
    EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 8, 8}));
}
