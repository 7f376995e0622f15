#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day to whole seconds, in one time zone (the
// device's local zone unless said otherwise). Kept as seconds counted from
// 1970-01-01 00:00:00 of that same zone, so the difference of two local
// date-times is plain subtraction.
class DateTime {
public:
    DateTime() = default;
    static DateTime fromSeconds(std::int64_t civilSeconds) { return DateTime(civilSeconds); }
    static DateTime fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0);

    // The one text form of the game: "YYYY-MM-DD HH:MM:SS". Used for every
    // stored time stamp and by the simulator's clock option.
    std::string toString() const;
    static std::optional<DateTime> parse(std::string_view text);

    std::int64_t seconds() const { return civilSeconds; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    // Midnight that began this date.
    DateTime date() const;
    DateTime addSeconds(std::int64_t s) const { return DateTime(civilSeconds + s); }

    friend std::int64_t operator-(const DateTime& a, const DateTime& b) {
        return a.civilSeconds - b.civilSeconds;
    }
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(std::int64_t s) : civilSeconds(s) {}
    std::int64_t civilSeconds = 0;
};

// Days from 1970-01-01 to a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

}  // namespace engine
