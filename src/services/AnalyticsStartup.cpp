// The analytics façade's start-up: the social SDK and its deep links, the
// back end, the retention events, the first-open report and the daily record.
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/AnalyticsLimits.h"
#include "platform/SocialSdk.h"
#include "services/AnalyticsFacade.h"
#include "services/FirstOpenReport.h"
#include "services/QueryParameters.h"
#include "services/TrackingConsent.h"

namespace game {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Texts from outside (a link) are kept to the length an event's text may have.
std::string bounded(const std::string& text) {
    return platform::AnalyticsLimits::firstCharacters(text,
                                                      platform::AnalyticsLimits::MaxTextValue);
}

}  // namespace

void AnalyticsFacade::useConsent(TrackingConsent* given) {
    if (consent) consent->onAnswer.remove(consentListener);
    consent = given;
    if (!consent) return;
    // An answer given later (the prompt, the settings) sends the report
    // that waited for it.
    consentListener = consent->onAnswer.add([this](bool allowed) {
        if (allowed && started) reportFirstOpen();
    });
}

void AnalyticsFacade::start() {
    if (started) return;
    started = true;

    // A link that opens the running app runs the activation step again, so
    // its deep link reaches the attribution as one given at start-up would.
    social.setOpenedWithLinkListener([alive = std::weak_ptr<bool>(lifetime), this] {
        if (alive.lock()) activate();
    });
    if (!social.IsInitialized()) {
        social.Init([alive = std::weak_ptr<bool>(lifetime), this] {
            if (alive.lock()) activate();
        });
    } else {
        social.ActivateApp();
        activate();
    }
    backendCache.Initialize();
    UACLog();
    reportFirstOpen();
    loadRecord();
}

void AnalyticsFacade::activate() {
    if (!social.IsInitialized()) {
        engine::Log::debug("social SDK initialisation failed");
        return;
    }
    engine::Log::debug("social SDK is initialised");
    social.ActivateApp();
    social.LogAppEvent("start");
    auto answer = [alive = std::weak_ptr<bool>(lifetime), this](const std::string& url) {
        if (alive.lock()) attribute(url);
    };
    social.GetAppLink(answer);
    social.FetchDeferredAppLink(answer);
}

void AnalyticsFacade::attribute(const std::string& url) {
    std::map<std::string, std::string> query = ParseQueryParameters(url);
    query["source"] = "fb";
    if (!query.count("medium")) query["medium"] = "cpc";
    if (auto campaign = query.find("utm_campaign"); campaign != query.end())
        query["campaign"] = campaign->second;
    // An empty campaign names none.
    auto campaign = query.find("campaign");
    if (campaign == query.end() || campaign->second.empty()) return;
    if (prefs.hasKey(AnalyticsKeys::Campaign) || prefs.hasKey(AnalyticsKeys::Source) ||
        prefs.hasKey(AnalyticsKeys::Medium))
        return;

    const std::string name = bounded(campaign->second);
    const std::string source = bounded(query["source"]);
    const std::string medium = bounded(query["medium"]);
    prefs.setString(AnalyticsKeys::Campaign, name);
    prefs.setString(AnalyticsKeys::Source, source);
    prefs.setString(AnalyticsKeys::Medium, medium);
    backendCache.setUserProperty("utm_campaign", name);
    backendCache.setUserProperty("utm_source", source);
    backendCache.setUserProperty("utm_medium", medium);
    // Seconds since start-up, to the millisecond.
    const double delay = std::round(frames.realtimeSinceStartup() * 1000.0) / 1000.0;
    LogEventWithParam(
        "custom_attribution_confirm",
        {{"campaign", name}, {"source", source}, {"medium", medium}, {"delay", delay}});
}

void AnalyticsFacade::UACLog() {
    const int opened = prefs.getInt(AnalyticsKeys::OpenTimes, 0);
    prefs.setInt(AnalyticsKeys::OpenTimes, opened + 1);
    if (opened == 2) LogEvent("open_time_three");
    if (opened == 9) LogEvent("open_time_ten");

    const std::int64_t nowUtc = clock.utcNow().seconds();
    const int first = prefs.getInt(AnalyticsKeys::FirstOpenTime, -1);
    const bool day1Logged = prefs.getInt(AnalyticsKeys::RetentionDay1Logged, 0) == 1;
    const bool weekLogged = prefs.getInt(AnalyticsKeys::RetentionWeekLogged, 0) == 1;
    if (first == -1 || (day1Logged && weekLogged)) {
        prefs.setInt(AnalyticsKeys::FirstOpenTime, static_cast<int>(nowUtc));
        return;
    }
    // Whole days between the local dates of the first start and of now.
    const int offset = clock.utcOffsetSeconds();
    const engine::DateTime firstDay = engine::DateTime::fromSeconds(first + offset).date();
    const engine::DateTime today = engine::DateTime::fromSeconds(nowUtc + offset).date();
    const std::int64_t days = (today - firstDay) / SecondsPerDay;
    if (!day1Logged && days == 1) {
        LogEvent("retention_day1");
        prefs.setInt(AnalyticsKeys::RetentionDay1Logged, 1);
    }
    if (days >= 1 && days <= 6 && !weekLogged) {
        LogEvent("retention_week");
        prefs.setInt(AnalyticsKeys::RetentionWeekLogged, 1);
    }
}

void AnalyticsFacade::reportFirstOpen() {
    if (appId.empty()) {
        engine::Log::warning("appid not configured!");
        return;
    }
    if (prefs.getInt(AnalyticsKeys::FirstOpenLogged, 0) == 1) return;
    auto stored = [alive = std::weak_ptr<bool>(lifetime), this](bool accepted) {
        if (!alive.lock() || !accepted) return;
        prefs.setInt(AnalyticsKeys::FirstOpenLogged, 1);
        prefs.save();
    };
    // The game's own prompt decides: nothing is sent, nor retried, until the
    // player allows it.
    if (consent && consent->promptEnabled()) {
        if (!consent->allowed()) {
            engine::Log::debug("the first-open report waits for the player's consent");
            return;
        }
        engine::Log::info("will log firstopen(ATT)");
        firstOpenReport.ReportFirstOpenATT(appId, [stored](bool accepted) {
            engine::Log::info(std::string("firstopen(ATT) log result is :") +
                              (accepted ? "True" : "False"));
            stored(accepted);
        });
        return;
    }
    engine::Log::info("will log first open");
    firstOpenReport.ReportFirstOpen(appId, [stored](bool accepted) {
        engine::Log::info(std::string("firstopen log result is:") + (accepted ? "True" : "False"));
        stored(accepted);
    });
}

}  // namespace game
