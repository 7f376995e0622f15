#pragma once

#include <string>
#include <vector>

#include "services/StatisticsController.h"

namespace game {

// Analytics that keep every call, in order, for tests.
class RecordingStatistics : public StatisticsController {
public:
    struct Event {
        std::string name;
        EventParams params;
        // False for LogEvent, true for LogEventWithParam.
        bool withParams = false;
    };
    struct AdRevenue {
        double revenue;
        std::string currency, adFormat, adSource, biddingSource;
    };
    struct Netstate {
        std::string state;
        double delay;
    };

    void LogEventWithParam(const std::string& eventId, const EventParams& attributes) override;
    void LogEvent(const std::string& eventId) override;
    void LogAdRevenue(double adRevenue, const std::string& currency, const std::string& adFormat,
                      const std::string& adSource, const std::string& biddingSource) override;
    void LogAdNetstate(const std::string& state, double delay) override;

    // How many events of that name were logged.
    int count(const std::string& name) const;
    // The last event of that name, or nothing.
    const Event* last(const std::string& name) const;
    std::vector<std::string> names() const;

    std::vector<Event> events;
    std::vector<AdRevenue> revenues;
    std::vector<Netstate> netstates;
};

}  // namespace game
