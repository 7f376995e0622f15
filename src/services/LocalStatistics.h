#pragma once

#include <functional>

#include "platform/LocalAnalyticsSink.h"
#include "services/AnalyticsBackendManager.h"
#include "services/StatisticsController.h"

namespace game {

// The analytics of the desktop game: every event and user property goes to
// the local analytics sink; an optional observer (the simulator) hears events too.
class LocalStatistics : public StatisticsController, public AnalyticsBackendManager {
public:
    explicit LocalStatistics(platform::LocalAnalyticsSink& sink) : sink(sink) {}

    void LogEventWithParam(const std::string& eventId, const EventParams& attributes) override;
    void LogEvent(const std::string& eventId) override;
    void LogAdRevenue(double adRevenue, const std::string& currency, const std::string& adFormat,
                      const std::string& adSource, const std::string& biddingSource) override;
    void LogAdNetstate(const std::string& state, double delay) override;
    void setUserProperty(const std::string& name, const std::string& property) override;

    std::function<void(const std::string& name, const EventParams& params)> observer;

private:
    platform::LocalAnalyticsSink& sink;
};

}  // namespace game
