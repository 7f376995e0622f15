#include "doubles/RecordingStatistics.h"

namespace game {

void RecordingStatistics::LogEventWithParam(const std::string& eventId,
                                            const EventParams& attributes) {
    events.push_back({eventId, attributes, true});
}

void RecordingStatistics::LogEvent(const std::string& eventId) {
    events.push_back({eventId, {}, false});
}

void RecordingStatistics::LogAdRevenue(double adRevenue, const std::string& currency,
                                       const std::string& adFormat, const std::string& adSource,
                                       const std::string& biddingSource) {
    revenues.push_back({adRevenue, currency, adFormat, adSource, biddingSource});
}

void RecordingStatistics::LogAdNetstate(const std::string& state, double delay) {
    netstates.push_back({state, delay});
}

int RecordingStatistics::count(const std::string& name) const {
    int n = 0;
    for (auto& event : events)
        if (event.name == name) ++n;
    return n;
}

const RecordingStatistics::Event* RecordingStatistics::last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> RecordingStatistics::names() const {
    std::vector<std::string> out;
    for (auto& event : events)
        out.push_back(event.name);
    return out;
}

}  // namespace game
