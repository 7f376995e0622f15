#include "services/LocalStatistics.h"

namespace game {

void LocalStatistics::LogEventWithParam(const std::string& eventId, const EventParams& attributes) {
    platform::AnalyticsParams params;
    for (auto& [key, value] : attributes)
        std::visit([&](auto& v) { params.emplace_back(key, platform::AnalyticsValue(v)); }, value);
    sink.logEvent(eventId, params);
    if (observer) observer(eventId, attributes);
}

void LocalStatistics::LogEvent(const std::string& eventId) {
    sink.logEvent(eventId);
    if (observer) observer(eventId, {});
}

void LocalStatistics::LogAdRevenue(double adRevenue, const std::string& currency,
                                   const std::string& adFormat, const std::string& adSource,
                                   const std::string& biddingSource) {
    LogEventWithParam("ad_revenue", {{"value", adRevenue},
                                     {"currency", currency},
                                     {"ad_format", adFormat},
                                     {"ad_source", adSource},
                                     {"bidding_source", biddingSource}});
}

void LocalStatistics::LogAdNetstate(const std::string& state, double delay) {
    LogEventWithParam("ad_netstate", {{"state", state}, {"delay", delay}});
}

void LocalStatistics::setUserProperty(const std::string& name, const std::string& property) {
    sink.setUserProperty(name, property);
}

}  // namespace game
