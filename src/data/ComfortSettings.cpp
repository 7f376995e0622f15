#include "data/ComfortSettings.h"

#include <algorithm>

#include "data/ApplicationModel.h"
#include "platform/SystemComfort.h"

namespace game {

namespace {

std::function<bool(std::string_view)>& systemWishOverride() {
    static std::function<bool(std::string_view)> wish;
    return wish;
}

bool systemWish(std::string_view key) {
    if (systemWishOverride()) return systemWishOverride()(key);
    platform::SystemComfort wish = platform::systemComfort();
    return key == ComfortSettings::ReducedMotionKey ? wish.reducedMotion : wish.largerText;
}

}  // namespace

bool ComfortSettings::readChoice(PlayerValue value) {
    // Absent: the player never chose, so the system's wish holds.
    const char* key = rowOf(value).key;
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store || !store->hasKey(key)) return systemWish(key);
    return ApplicationModel::get(value) == 1;
}

bool ComfortSettings::reducedMotion() {
    return readChoice(PlayerValue::ReducedMotion);
}

void ComfortSettings::setReducedMotion(bool on) {
    ApplicationModel::set(PlayerValue::ReducedMotion, on ? 1 : 0);
}

bool ComfortSettings::largerText() {
    return readChoice(PlayerValue::LargerText);
}

void ComfortSettings::setLargerText(bool on) {
    ApplicationModel::set(PlayerValue::LargerText, on ? 1 : 0);
}

float ComfortSettings::decorative(float seconds) {
    return reducedMotion() ? std::min(seconds, ReducedMotionSeconds) : seconds;
}

void ComfortSettings::overrideSystemWish(std::function<bool(std::string_view key)> wish) {
    systemWishOverride() = std::move(wish);
}

}  // namespace game
