#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

// Countdown texts and readings of the current time. The economy screens keep
// moments in the preference store as stamps: the local date and time as
// "YYYY-MM-DD HH:MM:SS", whole seconds, read back into a local date-time, so
// elapsed time is always now minus the stamp in local time.
class DateTimeUtils {
public:
    enum class TIME_FORMAT_TYPE : std::int32_t { HHMMSS = 0, MMSS = 1, HHMM = 2 };

    // Clock text of a duration; zero or negative shows all zeros.
    static std::string SecondTimeFormatToString(std::int64_t time, TIME_FORMAT_TYPE formatype);
    // "HH:MM:SS" of a countdown of `length` seconds: never above its length
    // nor below zero, whatever the clock did.
    static std::string countdownText(std::int64_t secondsLeft, std::int64_t length);
    // "HH:MM:SS", hours not wrapped at 24.
    static std::string GetHHMMSSTimeFormat(std::int64_t time);
    // "MM:SS", minutes unbounded.
    static std::string GetMMSSTimeFormat(std::int64_t time);
    // "HH:MM", a started minute counts as a whole one.
    static std::string GetHHMMTimeFormat(std::int64_t time);

    // Milliseconds and seconds since 1970-01-01 00:00 UTC.
    static std::int64_t GetLocalMillisecondTime(const engine::Clock& clock);
    static std::int64_t GetLocalSecondTime(const engine::Clock& clock);
    // Seconds since 1970-01-01 00:00 UTC of the local midnight that began today.
    static std::int64_t GetLocalCurrentDateSeconds(const engine::Clock& clock);
    static std::int64_t GetUTCCurrentMilliSecondsTimeStamp(const engine::Clock& clock);
    // UTC seconds, rounded to the nearest second with halves to even.
    static std::int64_t UTCCurrent(const engine::Clock& clock);

    // Stored stamps: every moment the game keeps goes through these two.
    static void writeStamp(engine::PreferenceStore& store, std::string_view key,
                           engine::DateTime local);
    static void writeStampNow(engine::PreferenceStore& store, std::string_view key,
                              const engine::Clock& clock);
    // Nothing when the key is absent or its text is not a stamp.
    static std::optional<engine::DateTime> readStamp(const engine::PreferenceStore& store,
                                                     std::string_view key);
    // Local now in milliseconds of local civil time, to compare with a stamp
    // without dropping the fraction of the current second.
    static std::int64_t localCivilMilliseconds(const engine::Clock& clock);
};

}  // namespace game
