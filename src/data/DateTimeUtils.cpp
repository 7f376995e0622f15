#include "data/DateTimeUtils.h"

#include <algorithm>

namespace game {

namespace {

// A field as plain decimal text with one "0" in front when asked.
std::string field(std::int64_t value, bool padded) {
    std::string text = padded ? "0" : "";
    text += std::to_string(value);
    return text;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

std::string DateTimeUtils::countdownText(std::int64_t secondsLeft, std::int64_t length) {
    return GetHHMMSSTimeFormat(
        std::clamp<std::int64_t>(secondsLeft, 0, std::max<std::int64_t>(length, 0)));
}

std::string DateTimeUtils::SecondTimeFormatToString(std::int64_t time, TIME_FORMAT_TYPE formatype) {
    if (time <= 0) return formatype == TIME_FORMAT_TYPE::HHMMSS ? "00:00:00" : "00:00";
    switch (formatype) {
        case TIME_FORMAT_TYPE::HHMM:
            return GetHHMMTimeFormat(time);
        case TIME_FORMAT_TYPE::MMSS:
            return GetMMSSTimeFormat(time);
        default:
            return GetHHMMSSTimeFormat(time);
    }
}

std::string DateTimeUtils::GetHHMMSSTimeFormat(std::int64_t time) {
    std::int64_t rest = time % 3600;
    std::int64_t seconds = rest % 60;
    return field(time / 3600, time < 36000) + ":" + field(rest / 60, rest < 600) + ":" +
           field(seconds, seconds <= 9);
}

std::string DateTimeUtils::GetMMSSTimeFormat(std::int64_t time) {
    std::int64_t seconds = time % 60;
    return field(time / 60, time < 600) + ":" + field(seconds, seconds < 10);
}

std::string DateTimeUtils::GetHHMMTimeFormat(std::int64_t time) {
    std::int64_t rest = time % 3600;
    // The carry of a started minute stays in the minutes: 3599 s is 00:60.
    std::int64_t minutes = rest / 60 + (rest % 60 > 0 ? 1 : 0);
    return field(time / 3600, time < 36000) + ":" + field(minutes, minutes <= 9);
}

std::int64_t DateTimeUtils::GetLocalMillisecondTime(const engine::Clock& clock) {
    return clock.utcMilliseconds();
}

std::int64_t DateTimeUtils::GetLocalSecondTime(const engine::Clock& clock) {
    return floorDiv(clock.utcMilliseconds(), 1000);
}

std::int64_t DateTimeUtils::GetLocalCurrentDateSeconds(const engine::Clock& clock) {
    return clock.localNow().date().seconds() - clock.utcOffsetSeconds();
}

std::int64_t DateTimeUtils::GetUTCCurrentMilliSecondsTimeStamp(const engine::Clock& clock) {
    return clock.utcMilliseconds();
}

std::int64_t DateTimeUtils::UTCCurrent(const engine::Clock& clock) {
    std::int64_t ms = clock.utcMilliseconds();
    std::int64_t whole = floorDiv(ms, 1000);
    std::int64_t fraction = ms - whole * 1000;
    if (fraction > 500 || (fraction == 500 && whole % 2 != 0)) ++whole;
    return whole;
}

void DateTimeUtils::writeStamp(engine::PreferenceStore& store, std::string_view key,
                               engine::DateTime local) {
    store.setString(key, local.toString());
}

void DateTimeUtils::writeStampNow(engine::PreferenceStore& store, std::string_view key,
                                  const engine::Clock& clock) {
    writeStamp(store, key, clock.localNow());
}

std::optional<engine::DateTime> DateTimeUtils::readStamp(const engine::PreferenceStore& store,
                                                         std::string_view key) {
    if (!store.hasKey(key)) return std::nullopt;
    return engine::DateTime::parse(store.getString(key));
}

std::int64_t DateTimeUtils::localCivilMilliseconds(const engine::Clock& clock) {
    return clock.utcMilliseconds() + std::int64_t(clock.utcOffsetSeconds()) * 1000;
}

}  // namespace game
