/*
 * Answers the clock interface from the system, keeping nothing between calls.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t SystemClock::utcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::utcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Includes daylight saving, so it may change during the year; one hour ahead of UTC is 3600.
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
