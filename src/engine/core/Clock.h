#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

namespace engine {

// The wall clock: real dates for lives, offers and daily keys. The game asks
// this interface, never the system, so tests and the simulator can set it.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t utcMilliseconds() const = 0;
    // Offset of local time from UTC, in seconds, at the current moment.
    virtual int utcOffsetSeconds() const = 0;

    DateTime localNow() const { return DateTime::fromSeconds(utcSeconds() + utcOffsetSeconds()); }
    DateTime utcNow() const { return DateTime::fromSeconds(utcSeconds()); }

private:
    std::int64_t utcSeconds() const {
        std::int64_t ms = utcMilliseconds();
        return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    }
};

// The device's clock and time zone.
class SystemClock : public Clock {
public:
    std::int64_t utcMilliseconds() const override;
    int utcOffsetSeconds() const override;
};

// A clock that only moves when told; local time is UTC plus a fixed offset.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime local = DateTime::fromFields(2026, 1, 1), int offsetSeconds = 0)
        : offset(offsetSeconds) {
        setLocal(local);
    }
    std::int64_t utcMilliseconds() const override { return millis; }
    int utcOffsetSeconds() const override { return offset; }

    void setLocal(DateTime local) { setUtcMilliseconds((local.seconds() - offset) * 1000); }
    void setUtcMilliseconds(std::int64_t ms) {
        millis = ms;
        fraction = 0;
    }
    // Moves on by seconds; the fraction of a millisecond carries over, so that
    // many small steps (one a frame) add up to the time they stand for.
    void advanceSeconds(double seconds) {
        fraction += seconds * 1000.0;
        const auto whole = static_cast<std::int64_t>(fraction);
        millis += whole;
        fraction -= static_cast<double>(whole);
    }
    void setOffset(int offsetSeconds) { offset = offsetSeconds; }

private:
    std::int64_t millis = 0;
    double fraction = 0;
    int offset = 0;
};

}  // namespace engine
