#include "services/AnalyticsFacade.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/res/Settings.h"
#include "services/TrackingConsent.h"

namespace game {

namespace {

// Revenue is reported once the sum of paid ads is above this, in currency units.
constexpr double RevenueReportAbove = 0.02;

std::string textOf(const EventParams& params, const char* key) {
    auto found = params.find(key);
    if (found == params.end()) return "";
    auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : "";
}

}  // namespace

AnalyticsFacade::AnalyticsFacade(engine::PreferenceStore& prefs, const engine::Clock& clock,
                                 const engine::FrameClock& frames, AnalyticsBackendCache& backend,
                                 platform::SocialSdk& social, FirstOpenReport& firstOpen,
                                 std::uint64_t seed)
    : appId(engine::Settings::getString("firstOpen.appId")),
      mediationVersion(engine::Settings::getString("ads.mediationVersion", "test-mediation 1.0")),
      prefs(prefs),
      clock(clock),
      frames(frames),
      backendCache(backend),
      social(social),
      firstOpenReport(firstOpen),
      policy(seed),
      uac25Record(UAC25Record::forDay(today())) {}

AnalyticsFacade::~AnalyticsFacade() {
    if (consent) consent->onAnswer.remove(consentListener);
}

void AnalyticsFacade::LogEventWithParam(const std::string& eventId, const EventParams& attributes) {
    countDaily(eventId, attributes);
    send(eventId, attributes);
}

void AnalyticsFacade::LogEvent(const std::string& eventId) {
    LogEventWithParam(eventId, {});
}

void AnalyticsFacade::send(const std::string& eventId, const EventParams& attributes) {
    if (!policy.ShouldLog(eventId)) return;
    if (observer) observer(eventId, attributes);
    backendCache.logEvent(eventId, attributes);
}

void AnalyticsFacade::countDaily(const std::string& eventId, const EventParams& attributes) {
    std::vector<std::string> reached;
    if (eventId == "game_start") {
        reached = uac25Record.countLevel(today());
    } else if (eventId == "ad_event" && textOf(attributes, "event_type") == "show") {
        const std::string adType = textOf(attributes, "ad_type");
        if (adType == "inter")
            reached = uac25Record.countInter(today());
        else if (adType == "reward")
            reached = uac25Record.countReward(today());
        else
            return;
    } else {
        return;
    }
    storeRecord();
    for (const std::string& milestone : reached)
        LogEventWithParam(milestone, {});
}

void AnalyticsFacade::storeRecord() {
    std::string text = uac25Record.toJson();
    prefs.setString(AnalyticsKeys::DailyRecord, text);
    engine::Log::debug("json str is :" + text);
}

void AnalyticsFacade::loadRecord() {
    std::string text = prefs.getString(AnalyticsKeys::DailyRecord);
    if (!text.empty()) {
        if (auto stored = UAC25Record::fromJson(text))
            uac25Record = *stored;
        else
            engine::Log::error("the daily analytics record is damaged; a new one starts today");
    }
    engine::Log::debug("load uac 25 record");
    engine::Log::debug("json str is :" + text);
}

std::string AnalyticsFacade::today() const {
    // "YYYY-MM-DD HH:MM:SS" begins with the date.
    return clock.localNow().toString().substr(0, 10);
}

void AnalyticsFacade::LogAdRevenue(double adRevenue, const std::string& currency,
                                   const std::string& adFormat, const std::string& adSource,
                                   const std::string& biddingSource) {
    (void)adFormat;
    (void)adSource;
    (void)biddingSource;
    double cache = prefs.getFloat(AnalyticsKeys::AdRevenueCache, 0) + adRevenue;
    if (cache > RevenueReportAbove) {
        LogEventWithParam("ad_revenue", {{"value", cache},
                                         {"currency", currency.empty() ? "unknown" : currency}});
        cache = 0;
    }
    prefs.setFloat(AnalyticsKeys::AdRevenueCache, static_cast<float>(cache));
}

void AnalyticsFacade::LogAdNetstate(const std::string& state, double delay) {
    send("ad_netstate", {{"value", delay}, {"ad_state", state}, {"version", mediationVersion}});
}

}  // namespace game
