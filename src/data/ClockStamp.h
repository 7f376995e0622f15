#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

// Time elapsed since a stored stamp, on a wall clock the player can move.
//
// The one rule of every countdown and free grant: a stamp later than now means
// the clock was moved back. Time then counts from the moment the game first saw
// the clock behind the stamp (kept beside it under "<key>_clock_behind"), and
// the stamp itself stays. So a countdown restarts instead of going negative or
// growing past its length, something still comes back on a clock left behind,
// and once the clock is put right again everything is exactly where it was:
// moving the clock back and forth repeats no grant.
class ClockStamp {
public:
    // The moment time counts from: the stamp, or while the clock reads earlier
    // than it, the first moment seen behind (stored on the first sight).
    // Nothing when the key is absent or its text is not a stamp.
    static std::optional<engine::DateTime> origin(engine::PreferenceStore& store,
                                                  std::string_view key, const engine::Clock& clock);
    // Milliseconds from the origin to now, never negative.
    static std::optional<std::int64_t> millisecondsSince(engine::PreferenceStore& store,
                                                         std::string_view key,
                                                         const engine::Clock& clock);
    // Whole seconds from the origin to now, never negative.
    static std::optional<std::int64_t> secondsSince(engine::PreferenceStore& store,
                                                    std::string_view key,
                                                    const engine::Clock& clock);

    // A new stamp; the clock is no longer behind it.
    static void write(engine::PreferenceStore& store, std::string_view key, engine::DateTime local);
    static void writeNow(engine::PreferenceStore& store, std::string_view key,
                         const engine::Clock& clock);
    static void erase(engine::PreferenceStore& store, std::string_view key);

    // Where the first moment behind the stamp is kept.
    static std::string behindKey(std::string_view key);
};

}  // namespace game
