#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/InstanceClaim.h"
#include "services/AnalyticsBackendCache.h"
#include "services/LogPolicy.h"
#include "services/StatisticsController.h"
#include "services/UAC25Record.h"

namespace engine {
class Clock;
class FrameClock;
class PreferenceStore;
}  // namespace engine

namespace platform {
class SocialSdk;
}

namespace game {

class FirstOpenReport;
class TrackingConsent;

// The player values the analytics façade keeps.
struct AnalyticsKeys {
    static constexpr const char* DailyRecord = "uac_25_record";
    static constexpr const char* OpenTimes = "uac_open_times";
    static constexpr const char* FirstOpenTime = "uac_first_open_time";
    static constexpr const char* RetentionDay1Logged = "uac_retention_day1_logged";
    static constexpr const char* RetentionWeekLogged = "uac_retention_week_logged";
    static constexpr const char* FirstOpenLogged = "first_open_logged";
    static constexpr const char* AdRevenueCache = "ad_revenue_cache";
    static constexpr const char* Campaign = "campaign";
    static constexpr const char* Source = "source";
    static constexpr const char* Medium = "medium";
};

// The analytics façade. An event on its way out counts in the daily activity
// record (levels started, ads shown, with milestone events of their own),
// passes the sampling policy, and goes to the back end, which holds it until
// it is ready. At start-up the façade activates the social SDK, starts the
// back end, sends the retention events, asks for the first-open report when
// it is due and loads the daily record; the social SDK's deep links become
// the campaign attribution, stored once per installation. Ad revenue is
// summed until it is worth an event. Events from the game come on the main
// thread; events without a daily count may come from any thread.
class AnalyticsFacade : public StatisticsController {
public:
    // All but the seed must outlive the façade; the seed makes the sampling
    // draws replay with the run.
    AnalyticsFacade(engine::PreferenceStore& prefs, const engine::Clock& clock,
                    const engine::FrameClock& frames, AnalyticsBackendCache& backend,
                    platform::SocialSdk& social, FirstOpenReport& firstOpen, std::uint64_t seed);
    ~AnalyticsFacade() override;
    AnalyticsFacade(const AnalyticsFacade&) = delete;
    AnalyticsFacade& operator=(const AnalyticsFacade&) = delete;

    // The player's consent to the first-open report, when the game asks for
    // it (set before start; none: the device's own tracking switch decides).
    void useConsent(TrackingConsent* consent);

    // The start-up steps, once.
    void start();

    void LogEventWithParam(const std::string& eventId, const EventParams& attributes) override;
    void LogEvent(const std::string& eventId) override;
    void LogAdRevenue(double adRevenue, const std::string& currency, const std::string& adFormat,
                      const std::string& adSource, const std::string& biddingSource) override;
    void LogAdNetstate(const std::string& state, double delay) override;

    const UAC25Record& record() const { return uac25Record; }
    LogPolicy& logPolicy() { return policy; }
    AnalyticsBackendCache& backend() { return backendCache; }

    // The id the first-open report is made for: the setting "firstOpen.appId".
    std::string appId;
    // The mediation library's version text, sent with the network state.
    std::string mediationVersion;
    // Hears every event that passed sampling, on the thread that logged it
    // (the simulator lists them).
    std::function<void(const std::string& name, const EventParams& params)> observer;

private:
    // The daily record's step of an event; the milestone events it reaches are
    // logged after the record is stored.
    void countDaily(const std::string& eventId, const EventParams& attributes);
    // Sampling, then the back end.
    void send(const std::string& eventId, const EventParams& attributes);
    void storeRecord();
    void loadRecord();
    std::string today() const;

    // Start-up: the retention events, the first-open report, the social SDK.
    void UACLog();
    void reportFirstOpen();
    void activate();
    void attribute(const std::string& url);

    engine::PreferenceStore& prefs;
    TrackingConsent* consent = nullptr;
    int consentListener = 0;
    const engine::Clock& clock;
    const engine::FrameClock& frames;
    AnalyticsBackendCache& backendCache;
    platform::SocialSdk& social;
    FirstOpenReport& firstOpenReport;
    LogPolicy policy;
    UAC25Record uac25Record;
    bool started = false;
    // Answers that arrive after the façade is gone find it expired.
    std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);
    // The game's statistics, held while this lives (a stand-in set before keeps it).
    engine::InstanceClaim<StatisticsController> instanceClaim{Instance, this};
};

}  // namespace game
