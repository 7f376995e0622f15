#pragma once

#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace game {

// Marks of things done once a day, kept in the player's values under a prefix
// and today's local date as year, month and day without leading zeros, joined
// by "_" ("today_notified_special_" -> "today_notified_special_2024_3_9").
class DailyKey {
public:
    static std::string of(std::string_view prefix, const engine::Clock& clock);
    // Today's mark of that prefix is set.
    static bool isMarked(std::string_view prefix, const engine::Clock& clock);
    static void mark(std::string_view prefix, const engine::Clock& clock);
};

}  // namespace game
