#include "data/BoosterUnlocks.h"

#include "data/ApplicationModel.h"
#include "data/PlayerValues.h"

namespace game {

namespace {

constexpr int Shown = 1;
constexpr int Used = 2;

PlayerValue valueOf(std::string_view booster) {
    return booster == "undo" ? PlayerValue::UndoUnlockMoment : PlayerValue::HintUnlockMoment;
}

std::int64_t read(std::string_view booster) {
    return ApplicationModel::get(valueOf(booster));
}

void write(std::string_view booster, int value) {
    ApplicationModel::set(valueOf(booster), value);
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
