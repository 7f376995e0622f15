/*
 * Converts between calendar fields and one signed count of seconds from 1970. Fields become a day
 * number plus the time of day; the getters round down to a day and convert that back. Rounding
 * down throughout keeps dates before 1970 right. Only parse checks its fields.
 */
#include "engine/core/DateTime.h"

#include <cstdio>

namespace engine {

std::int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March so that the leap day comes last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from March: April gives 155 / 5 = 31 and May 308 / 5 = 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 gives 584388 and doe is 135080; their sum is 719468, so the result is
    // 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365; the last term keeps the final day of an era
    // in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Plain division rounds towards zero, which would put second -1 on 1970-01-01; this makes it
    // day -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

// Out-of-range times carry over: hour 24 is midnight of the next day.
DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second);
}

int DateTime::year() const {
    int y, m, d;
    civilFromDays(floorDiv(civilSeconds, 86400), y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    civilFromDays(floorDiv(civilSeconds, 86400), y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    civilFromDays(floorDiv(civilSeconds, 86400), y, m, d);
    return d;
}
int DateTime::hour() const {
    return static_cast<int>((civilSeconds - date().civilSeconds) / 3600);
}
int DateTime::minute() const {
    return static_cast<int>((civilSeconds - date().civilSeconds) % 3600 / 60);
}
int DateTime::second() const {
    return static_cast<int>((civilSeconds - date().civilSeconds) % 60);
}

DateTime DateTime::date() const {
    return DateTime(floorDiv(civilSeconds, 86400) * 86400);
}

std::string DateTime::toString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(),
                  hour(), minute(), second());
    return buffer;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    std::string s(text);
    int y, mo, d, h, mi, se;
    char tail;
    // The extra %c catches trailing text: it would make the count 7.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6)
        return std::nullopt;
    // The month is tested first because daysInMonth uses it as an array index.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || se < 0 || se > 59)
        return std::nullopt;
    return fromFields(y, mo, d, h, mi, se);
}

}  // namespace engine
