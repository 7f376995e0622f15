#include "services/LogPolicy.h"

namespace game {

void LogPolicy::setLogLevel(LOGLEVEL value) {
    level = value;
    switch (value) {
        case LOGLEVEL::FULL:
            share = 1;
            break;
        case LOGLEVEL::HALF:
            share = 0.5f;
            break;
        case LOGLEVEL::ONE_TENTH:
            share = 0.1f;
            break;
        case LOGLEVEL::ONE_PERCENT:
            share = 0.01f;
            break;
        case LOGLEVEL::THOUSANDTH:
            share = 0.001f;
            break;
        case LOGLEVEL::OFF:
            share = 0;
            break;
    }
}

bool LogPolicy::ShouldLog(const std::string& eventId) {
    if (fill_events.find(eventId) == std::string::npos || exception || level == LOGLEVEL::FULL)
        return true;
    std::lock_guard lock(drawLock);
    // A draw in [0, 1) below the share passes: OFF lets none through.
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator) < share;
}

void LogPolicy::seed(std::uint64_t value) {
    std::lock_guard lock(drawLock);
    generator.seed(value);
}

}  // namespace game
