#include "screens/home/DailyKey.h"

#include "data/ApplicationModel.h"

namespace game {

std::string DailyKey::of(std::string_view prefix, const engine::Clock& clock) {
    engine::DateTime today = clock.localNow();
    return std::string(prefix) + std::to_string(today.year()) + "_" +
           std::to_string(today.month()) + "_" + std::to_string(today.day());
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
