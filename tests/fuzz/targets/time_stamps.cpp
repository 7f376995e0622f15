// Stored time stamps ("YYYY-MM-DD HH:MM:SS") as the economy reads them back
// from the preference store, and the countdown texts made from the time since.
// A stamp read back writes the same text, and no countdown shows a minus sign.
#include <cstring>
#include <string>

#include "data/DateTimeUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

using Format = game::DateTimeUtils::TIME_FORMAT_TYPE;

void countdownsOf(std::int64_t seconds) {
    for (Format format : {Format::HHMMSS, Format::MMSS, Format::HHMM}) {
        std::string shown = game::DateTimeUtils::SecondTimeFormatToString(seconds, format);
        require(shown.find('-') == std::string::npos, "a countdown never shows a minus sign");
    }
}

}  // namespace

int timeStamps(const std::uint8_t* data, std::size_t size) {
    quietLog();
    std::string_view input = text(data, size);
    engine::MemoryPreferenceStore store;
    store.setString("stamp", std::string(input));
    std::optional<engine::DateTime> stamp = game::DateTimeUtils::readStamp(store, "stamp");
    if (stamp) {
        std::string written = stamp->toString();
        require(engine::DateTime::parse(written) == stamp, "a stamp reads back as written");
        game::DateTimeUtils::writeStamp(store, "copy", *stamp);
        require(game::DateTimeUtils::readStamp(store, "copy") == stamp, "a stored stamp keeps");
        // The time left until the stamp, and the time since it, on a clock of today.
        engine::ManualClock clock(engine::DateTime::fromFields(2026, 12, 24, 12), 3600);
        countdownsOf(*stamp - clock.localNow());
        countdownsOf(clock.localNow() - *stamp);
    }
    // The first eight bytes as a duration of any size.
    std::int64_t seconds = 0;
    if (size > 0) std::memcpy(&seconds, data, std::min(size, sizeof seconds));
    countdownsOf(seconds);
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::timeStamps)
