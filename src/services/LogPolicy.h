#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <string>

namespace game {

// How much of a sampled event is sent, as a level.
enum class LOGLEVEL { FULL = 0, HALF = 1, ONE_TENTH = 2, ONE_PERCENT = 3, THOUSANDTH = 4, OFF = 5 };

// Which events are sampled and how often they pass: the mediation library's
// frequent loading events are sent about once in a hundred by default, every
// other event always. The draws come from a generator of its own, seeded so
// that a run replays.
class LogPolicy {
public:
    explicit LogPolicy(std::uint64_t seed = 1) : generator(seed) {}

    // Every event is sent while this is set.
    bool exception = false;
    // The sampled events: any whose name is part of this text.
    std::string fill_events = "ad_load_delay-ad_load_failed-ad_load_success-";
    std::string expectCountry;

    LOGLEVEL logLevel() const { return level; }
    // Sets the level and the share of sampled events that pass with it.
    void setLogLevel(LOGLEVEL value);
    float ratio() const { return share; }

    // Whether this occurrence of the event is sent. Any thread may ask.
    bool ShouldLog(const std::string& eventId);
    void seed(std::uint64_t value);

private:
    LOGLEVEL level = LOGLEVEL::ONE_PERCENT;
    float share = 0.01f;
    std::mutex drawLock;
    std::mt19937_64 generator;
};

}  // namespace game
