#include "screens/common/DailyKey.h"

#include "data/ApplicationModel.h"
#include "data/ClockStamp.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"

namespace game {

namespace {

constexpr std::int64_t DaySeconds = 24 * 3600;

}  // namespace

engine::DateTime DailyKey::today(const engine::Clock& clock) {
    const engine::DateTime clockDay = clock.localNow().date();
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) return clockDay;
    const char* key = GameConstant::DailyCountersDay;
    auto latest = DateTimeUtils::readStamp(*store, key);
    // The clock is past the latest day, or on it (where a clock seen behind
    // before is forgotten): its day is today.
    if (!latest || *latest < clockDay) {
        ClockStamp::write(*store, key, clockDay);
        return clockDay;
    }
    if (*latest == clockDay) {
        ClockStamp::origin(*store, key, clock);
        return clockDay;
    }
    // Behind the latest day: that day, and one more for each midnight passed
    // since the clock was first seen behind it.
    const engine::DateTime since = ClockStamp::origin(*store, key, clock).value_or(clockDay);
    return latest->addSeconds((clockDay - since.date()) / DaySeconds * DaySeconds);
}

std::string DailyKey::of(std::string_view prefix, const engine::Clock& clock) {
    engine::DateTime day = today(clock);
    return std::string(prefix) + std::to_string(day.year()) + "_" + std::to_string(day.month()) +
           "_" + std::to_string(day.day());
}

bool DailyKey::isMarked(std::string_view prefix, const engine::Clock& clock) {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    return store && store->getInt(of(prefix, clock)) == 1;
}

void DailyKey::mark(std::string_view prefix, const engine::Clock& clock) {
    if (engine::PreferenceStore* store = ApplicationModel::preferences())
        store->setInt(of(prefix, clock), 1);
}

}  // namespace game
