#pragma once

#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace game {

// Marks of things done once a day, kept in the player's values under a prefix
// and today's local date as year, month and day without leading zeros, joined
// by "_" ("today_notified_special_" -> "today_notified_special_2024_3_9").
//
// "Today" never goes back: the latest day the counters were kept under is
// stored, and a clock moved back before it stays on that day, so going back to
// yesterday brings none of yesterday's counts back. A day lived on a clock
// left behind is a new day again (the days are counted from where the clock
// went back, as every stamp is), and a clock put right finds its day as it was.
class DailyKey {
public:
    static std::string of(std::string_view prefix, const engine::Clock& clock);
    // Today's mark of that prefix is set.
    static bool isMarked(std::string_view prefix, const engine::Clock& clock);
    static void mark(std::string_view prefix, const engine::Clock& clock);
    // Midnight of the day the counters are kept under now.
    static engine::DateTime today(const engine::Clock& clock);
};

}  // namespace game
