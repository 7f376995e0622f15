#pragma once

#include <functional>

#include "platform/AnalyticsRecord.h"

namespace platform {

// The analytics back end as the analytics façade sees it: a dependency check
// whose answer comes later, and records to send.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;

    // Asks whether the back end can run; `onAnswer(status)` (0 = available)
    // comes later, never inside the call.
    virtual void checkDependencies(std::function<void(int status)> onAnswer) = 0;
    // Sends one event or user property. Any thread may call.
    virtual void send(AnalyticsRecord record) = 0;
};

}  // namespace platform
