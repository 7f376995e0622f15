#include <gtest/gtest.h>

#include <algorithm>

#include "AnalyticsDoubles.h"
#include "engine/core/Log.h"
#include "services/EventCatalogue.h"

using analyticstest::AnalyticsRun;
using analyticstest::RecordingFirstOpen;
using engine::DateTime;
using game::AnalyticsKeys;
using game::EventParams;

namespace {

struct AnalyticsFacade : ::testing::Test {
    engine::MemoryPreferenceStore prefs;
    engine::ManualClock clock{DateTime::fromFields(2026, 3, 10, 9, 0, 0), 3600};
    // The scene's first-open report, which every start may ask.
    RecordingFirstOpen firstOpen;

    // Every event a run sent keeps to the catalogue.
    static void expectCatalogue(const AnalyticsRun& run) {
        for (const auto& record : run.backend.records()) {
            if (record.kind != platform::AnalyticsRecord::Kind::Event) continue;
            EventParams params;
            for (const auto& [key, value] : record.params)
                params.set(key, value);
            EXPECT_EQ(game::EventCatalogue::check(record.name, params), std::vector<std::string>{});
        }
    }
    static EventParams adShow(const char* adType) {
        return {{"netstate", "wifi"},     {"position", "in_game"}, {"reason", "ready"},
                {"game_type", "default"}, {"event_type", "show"},  {"ad_type", adType},
                {"ready", "True"}};
    }
    static std::vector<std::string> namesOtherThan(const AnalyticsRun& run,
                                                   std::vector<std::string> ignored) {
        std::vector<std::string> names;
        for (const std::string& name : run.backend.eventNames())
            if (std::find(ignored.begin(), ignored.end(), name) == ignored.end())
                names.push_back(name);
        return names;
    }
};

}  // namespace

// Levels started and ads shown count per local day, with milestone events at
// the given counts; a new day starts the daily counts again at 1 while the
// totals go on, and the record survives the next start.
TEST_F(AnalyticsFacade, DailyRecordRollsOverAtANewDayAndSendsEachMilestoneOnce) {
    {
        AnalyticsRun run(prefs, clock, firstOpen);
        for (int i = 0; i < 4; ++i)
            run.facade.LogEventWithParam("game_start", {{"stage", "1"}, {"mode", "timed"}});
        // The milestone goes out before the event that reached it.
        EXPECT_EQ(run.backend.eventNames(),
                  (std::vector<std::string>{"game_start", "game_start", "oneday_3level",
                                            "game_start", "game_start"}));
        for (int i = 0; i < 7; ++i)
            run.facade.LogEventWithParam("ad_event", adShow("inter"));
        for (int i = 0; i < 3; ++i)
            run.facade.LogEventWithParam("ad_event", adShow("reward"));
        // An ad asked about, or of another kind, counts nothing.
        EventParams asked = adShow("inter");
        asked.set("event_type", "is_ready");
        run.facade.LogEventWithParam("ad_event", asked);
        run.facade.LogEventWithParam("ad_event", adShow("native"));
        EXPECT_EQ(namesOtherThan(run, {"game_start", "ad_event"}),
                  (std::vector<std::string>{"oneday_3level", "oneday_2inter", "oneday_5inter",
                                            "oneday_7inter", "oneday_3reward"}));
        EXPECT_EQ(run.facade.record().dailyInters, 7);
        expectCatalogue(run);
    }

    // The next day, a new run: the daily counts start again, the totals do not.
    clock.advanceSeconds(24 * 3600);
    AnalyticsRun run(prefs, clock, firstOpen);
    EXPECT_EQ(run.facade.record().totalInters, 7);
    for (int i = 0; i < 3; ++i)
        run.facade.LogEventWithParam("ad_event", adShow("inter"));
    for (int i = 0; i < 2; ++i)
        run.facade.LogEventWithParam("ad_event", adShow("reward"));
    run.facade.LogEventWithParam("game_start", {{"stage", "2"}, {"mode", "timed"}});
    EXPECT_EQ(namesOtherThan(run, {"game_start", "ad_event", "retention_day1", "retention_week"}),
              (std::vector<std::string>{"oneday_2inter", "inter10", "reward5"}));
    const game::UAC25Record& record = run.facade.record();
    EXPECT_EQ(record.dateStr, "2026-03-11");
    EXPECT_EQ(record.dailyLevels, 1);
    EXPECT_EQ(record.dailyInters, 3);
    EXPECT_EQ(record.dailyRewards, 2);
    EXPECT_EQ(record.totalInters, 10);
    EXPECT_EQ(record.totalRewards, 5);
    EXPECT_EQ(prefs.getString(AnalyticsKeys::DailyRecord), record.toJson());
}

// Revenue is summed across ads and reported once the sum is above 0.02.
TEST_F(AnalyticsFacade, AdRevenueIsSummedUntilItIsWorthAnEvent) {
    AnalyticsRun run(prefs, clock, firstOpen);
    run.facade.LogAdRevenue(0.015, "USD", "inter", "admob", "");
    EXPECT_TRUE(run.backend.eventNames().empty());
    run.facade.LogAdRevenue(0.006, "USD", "inter", "admob", "");
    ASSERT_EQ(run.backend.eventNames(), std::vector<std::string>{"ad_revenue"});
    const auto records = run.backend.records();
    const auto& params = records.back().params;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].first, "value");
    EXPECT_NEAR(std::get<double>(params[0].second), 0.021, 1e-6);
    EXPECT_EQ(params[1], (std::pair<std::string, platform::AnalyticsValue>("currency", "USD")));

    // A third ad starts a new sum, kept between runs.
    run.facade.LogAdRevenue(0.01, "USD", "inter", "admob", "");
    EXPECT_EQ(run.backend.eventNames().size(), 1u);
    EXPECT_NEAR(prefs.getFloat(AnalyticsKeys::AdRevenueCache), 0.01, 1e-6);
    run.facade.LogAdRevenue(0.02, "", "inter", "admob", "");
    EXPECT_EQ(std::get<std::string>(run.backend.records().back().params[1].second), "unknown");
    EXPECT_EQ(prefs.getFloat(AnalyticsKeys::AdRevenueCache), 0.0f);
    expectCatalogue(run);
}

// The network state goes straight out with the probe's time and the
// mediation library's version.
TEST_F(AnalyticsFacade, NetworkStateCarriesTheDelayStateAndVersion) {
    AnalyticsRun run(prefs, clock, firstOpen);
    run.facade.LogAdNetstate("neterror", 1.25);
    const auto records = run.backend.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "ad_netstate");
    EXPECT_EQ(records[0].params[0].second, platform::AnalyticsValue(1.25));
    EXPECT_EQ(records[0].params[1].second, platform::AnalyticsValue("neterror"));
    EXPECT_EQ(records[0].params[2].second, platform::AnalyticsValue(run.facade.mediationVersion));
    expectCatalogue(run);
}

// The third and tenth starts are reported; the day after the first start sends
// both retention events once, and they are never sent again.
TEST_F(AnalyticsFacade, StartsAndRetentionAreReportedOnce) {
    auto startNames = [&] {
        AnalyticsRun run(prefs, clock, firstOpen);
        return run.backend.eventNames();
    };
    EXPECT_EQ(startNames(), std::vector<std::string>{});
    EXPECT_EQ(prefs.getInt(AnalyticsKeys::FirstOpenTime, -1), clock.utcMilliseconds() / 1000);
    EXPECT_EQ(startNames(), std::vector<std::string>{});  // the same day
    // 23:30 local the first day is still day 0; 00:30 is day 1.
    clock.setLocal(DateTime::fromFields(2026, 3, 10, 23, 30));
    EXPECT_EQ(startNames(), std::vector<std::string>{"open_time_three"});
    clock.setLocal(DateTime::fromFields(2026, 3, 11, 0, 30));
    EXPECT_EQ(startNames(), (std::vector<std::string>{"retention_day1", "retention_week"}));
    for (int start = 5; start < 10; ++start)
        EXPECT_EQ(startNames(), std::vector<std::string>{}) << start;
    EXPECT_EQ(startNames(), std::vector<std::string>{"open_time_ten"});
    EXPECT_EQ(prefs.getInt(AnalyticsKeys::OpenTimes), 10);
}

// The first-open report is asked for at each start until it is accepted,
// then never again; without an app id it is not asked for at all.
TEST_F(AnalyticsFacade, FirstOpenIsReportedUntilAcceptedOnce) {
    {
        engine::LogCapture log;
        analyticstest::RecordingBackend backend;
        game::AnalyticsBackendCache cache(backend, clock);
        platform::SocialSdk social;
        engine::FrameClock frames;
        game::AnalyticsFacade facade(prefs, clock, frames, cache, social, firstOpen, 1);
        facade.appId = "";
        facade.start();
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "appid not configured!"));
        EXPECT_TRUE(firstOpen.appIds.empty());
    }
    {
        AnalyticsRun run(prefs, clock, firstOpen);
        firstOpen.answer(false);
        EXPECT_FALSE(prefs.hasKey(AnalyticsKeys::FirstOpenLogged));
    }
    {
        AnalyticsRun run(prefs, clock, firstOpen);
        firstOpen.answer(true);
        EXPECT_EQ(prefs.getInt(AnalyticsKeys::FirstOpenLogged), 1);
    }
    { AnalyticsRun run(prefs, clock, firstOpen); }
    EXPECT_EQ(firstOpen.appIds, (std::vector<std::string>{"com.tricube.test", "com.tricube.test"}));
}

// The first deep link with a campaign is the install's attribution: stored,
// set as user properties and confirmed by one event. A second link, in the
// same run or a later one, changes nothing.
TEST_F(AnalyticsFacade, TheFirstCampaignLinkIsStoredOnceAndASecondChangesNothing) {
    {
        AnalyticsRun run(prefs, clock, firstOpen,
                         "tricube://open?utm_campaign=spring%20sale&utm_source=x");
        EXPECT_EQ(prefs.getString(AnalyticsKeys::Campaign), "spring sale");
        EXPECT_EQ(prefs.getString(AnalyticsKeys::Source), "fb");
        EXPECT_EQ(prefs.getString(AnalyticsKeys::Medium), "cpc");
        EXPECT_EQ(run.social.appEvents, std::vector<std::string>{"start"});

        auto records = run.backend.records();
        std::vector<std::string> properties;
        for (const auto& record : records)
            if (record.kind == platform::AnalyticsRecord::Kind::UserProperty)
                properties.push_back(record.name + "=" + record.value);
        EXPECT_EQ(properties, (std::vector<std::string>{"utm_campaign=spring sale", "utm_source=fb",
                                                        "utm_medium=cpc"}));
        EXPECT_EQ(run.backend.eventNames(), std::vector<std::string>{"custom_attribution_confirm"});
        expectCatalogue(run);

        run.backend.clear();
        run.social.openUrl("tricube://open?utm_campaign=autumn&medium=mail");
        EXPECT_EQ(run.social.appEvents, (std::vector<std::string>{"start", "start"}));
        EXPECT_TRUE(run.backend.records().empty());
    }
    AnalyticsRun later(prefs, clock, firstOpen, "tricube://open?campaign=winter&medium=mail");
    EXPECT_TRUE(later.backend.records().empty());
    EXPECT_EQ(prefs.getString(AnalyticsKeys::Campaign), "spring sale");
    EXPECT_EQ(prefs.getString(AnalyticsKeys::Medium), "cpc");
}

// Links that carry no campaign, or an empty one, attribute nothing.
TEST_F(AnalyticsFacade, ALinkWithoutACampaignAttributesNothing) {
    for (const char* link : {"tricube://open", "tricube://open?utm_campaign=&medium=x",
                             "tricube://open?utm_source=mail", "not a link at all ?;&=="}) {
        engine::MemoryPreferenceStore newPlayer;
        AnalyticsRun run(newPlayer, clock, firstOpen, link);
        EXPECT_TRUE(run.backend.records().empty()) << link;
        EXPECT_FALSE(newPlayer.hasKey(AnalyticsKeys::Campaign)) << link;
    }
}
