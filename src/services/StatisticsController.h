#pragma once

#include "engine/core/Link.h"

#include <string>

#include "services/EventParams.h"

namespace game {

// The analytics façade: every call is fire-and-forget.
class StatisticsController {
public:
    // Claimed by the analytics façade (AnalyticsFacade) while it lives; tests set stand-ins.
    static inline engine::Link<StatisticsController> Instance{"StatisticsController"};

    virtual ~StatisticsController() = default;

    virtual void LogEventWithParam(const std::string& eventId, const EventParams& attributes) = 0;
    // An event without parameters ("game_no_lives").
    virtual void LogEvent(const std::string& eventId) = 0;
    // Revenue of one paid ad in currency units.
    virtual void LogAdRevenue(double adRevenue, const std::string& currency,
                              const std::string& adFormat, const std::string& adSource,
                              const std::string& biddingSource) = 0;
    // A network state word and the seconds since loading began.
    virtual void LogAdNetstate(const std::string& state, double delay) = 0;
};

}  // namespace game
