#include "data/BoosterUnlocks.h"

#include <string>

#include "data/ApplicationModel.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr int Shown = 1;
constexpr int Used = 2;

std::string keyOf(std::string_view booster) {
    return "unlock_moment_" + std::string(booster);
}

int read(std::string_view booster) {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    return store ? store->getInt(keyOf(booster), 0) : 0;
}

void write(std::string_view booster, int value) {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) {
        engine::Log::error("no preference store to write " + keyOf(booster) + " to");
        return;
    }
    store->setInt(keyOf(booster), value);
}

}  // namespace

bool BoosterUnlocks::shown(std::string_view booster) {
    return read(booster) >= Shown;
}

void BoosterUnlocks::setShown(std::string_view booster) {
    if (read(booster) < Shown) write(booster, Shown);
}

bool BoosterUnlocks::glowing(std::string_view booster) {
    return read(booster) == Shown;
}

void BoosterUnlocks::setUsed(std::string_view booster) {
    if (read(booster) != Used) write(booster, Used);
}

}  // namespace game
