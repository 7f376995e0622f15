#include "data/ComfortSettings.h"

#include <algorithm>

#include "data/ApplicationModel.h"
#include "engine/core/Log.h"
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

// Unlock moments: 0 never shown, 1 shown and the button glowing, 2 used.
std::string unlockKey(std::string_view booster) {
    return "unlock_moment_" + std::string(booster);
}
constexpr int UnlockShown = 1;
constexpr int UnlockUsed = 2;

int readUnlock(std::string_view booster) {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    return store ? store->getInt(unlockKey(booster), 0) : 0;
}

void writeUnlock(std::string_view booster, int value) {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) {
        engine::Log::error("no preference store to write " + unlockKey(booster) + " to");
        return;
    }
    store->setInt(unlockKey(booster), value);
}

}  // namespace

bool ComfortSettings::readChoice(const char* key) {
    // Absent: the player never chose, so the system's wish holds.
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store || !store->hasKey(key)) return systemWish(key);
    return store->getInt(key, 0) == 1;
}

bool ComfortSettings::reducedMotion() {
    return readChoice(ReducedMotionKey);
}

void ComfortSettings::setReducedMotion(bool on) {
    if (engine::PreferenceStore* store = ApplicationModel::preferences())
        store->setInt(ReducedMotionKey, on ? 1 : 0);
}

bool ComfortSettings::largerText() {
    return readChoice(LargerTextKey);
}

void ComfortSettings::setLargerText(bool on) {
    if (engine::PreferenceStore* store = ApplicationModel::preferences())
        store->setInt(LargerTextKey, on ? 1 : 0);
}

float ComfortSettings::decorative(float seconds) {
    return reducedMotion() ? std::min(seconds, ReducedMotionSeconds) : seconds;
}

bool ComfortSettings::unlockShown(std::string_view booster) {
    return readUnlock(booster) >= UnlockShown;
}

void ComfortSettings::setUnlockShown(std::string_view booster) {
    if (readUnlock(booster) < UnlockShown) writeUnlock(booster, UnlockShown);
}

bool ComfortSettings::unlockGlowing(std::string_view booster) {
    return readUnlock(booster) == UnlockShown;
}

void ComfortSettings::setUnlockUsed(std::string_view booster) {
    if (readUnlock(booster) != UnlockUsed) writeUnlock(booster, UnlockUsed);
}

void ComfortSettings::overrideSystemWish(std::function<bool(std::string_view key)> wish) {
    systemWishOverride() = std::move(wish);
}

}  // namespace game
