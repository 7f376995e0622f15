#include "data/ClockStamp.h"

#include <algorithm>

#include "data/DateTimeUtils.h"

namespace game {

std::optional<engine::DateTime> ClockStamp::origin(engine::PreferenceStore& store,
                                                   std::string_view key,
                                                   const engine::Clock& clock) {
    std::optional<engine::DateTime> stamp = DateTimeUtils::readStamp(store, key);
    if (!stamp) return std::nullopt;
    const std::string behind = behindKey(key);
    const std::int64_t nowMs = DateTimeUtils::localCivilMilliseconds(clock);
    if (nowMs >= stamp->seconds() * 1000) {
        // The clock caught up with the stamp: it counts as written.
        if (store.hasKey(behind)) store.deleteKey(behind);
        return stamp;
    }
    // Behind the stamp: count from the first moment seen there, or from now
    // when the clock went back further still.
    std::optional<engine::DateTime> since = DateTimeUtils::readStamp(store, behind);
    if (!since || nowMs < since->seconds() * 1000) {
        DateTimeUtils::writeStampNow(store, behind, clock);
        since = DateTimeUtils::readStamp(store, behind);
    }
    return since;
}

std::optional<std::int64_t> ClockStamp::millisecondsSince(engine::PreferenceStore& store,
                                                          std::string_view key,
                                                          const engine::Clock& clock) {
    std::optional<engine::DateTime> from = origin(store, key, clock);
    if (!from) return std::nullopt;
    return std::max<std::int64_t>(
        0, DateTimeUtils::localCivilMilliseconds(clock) - from->seconds() * 1000);
}

std::optional<std::int64_t> ClockStamp::secondsSince(engine::PreferenceStore& store,
                                                     std::string_view key,
                                                     const engine::Clock& clock) {
    std::optional<std::int64_t> ms = millisecondsSince(store, key, clock);
    if (!ms) return std::nullopt;
    return *ms / 1000;
}

void ClockStamp::write(engine::PreferenceStore& store, std::string_view key,
                       engine::DateTime local) {
    DateTimeUtils::writeStamp(store, key, local);
    const std::string behind = behindKey(key);
    if (store.hasKey(behind)) store.deleteKey(behind);
}

void ClockStamp::writeNow(engine::PreferenceStore& store, std::string_view key,
                          const engine::Clock& clock) {
    write(store, key, clock.localNow());
}

void ClockStamp::erase(engine::PreferenceStore& store, std::string_view key) {
    if (store.hasKey(key)) store.deleteKey(key);
    const std::string behind = behindKey(key);
    if (store.hasKey(behind)) store.deleteKey(behind);
}

std::string ClockStamp::behindKey(std::string_view key) {
    return std::string(key) + "_clock_behind";
}

}  // namespace game
