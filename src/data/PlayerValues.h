#pragma once

#include <cstdint>

#include "data/CatalogueLimits.h"
#include "data/GameConstant.h"

namespace game {

// The player's own values, each stored under one key of the preference store.
enum class PlayerValue {
    Level,
    Stars,
    Coins,
    Lives,
    Hints,
    Undos,
    Music,
    Sound,
    Vibrate,
    Tutor1Finished,
    Tutor2Finished,
    PiggyCoins,
    Relaxed,
    ReducedMotion,
    LargerText,
    HintUnlockMoment,
    UndoUnlockMoment,
};

// A count is a whole number kept within its limits; a switch reads as on only
// when the stored value is exactly 1.
enum class PlayerValueKind { Count, Switch };

struct PlayerValueRow {
    PlayerValue value;
    const char* key;
    PlayerValueKind kind;
    std::int64_t fallback;
    std::int64_t lowest;
    std::int64_t highest;
};

// The most of any count: a file edited or damaged by hand never opens a level
// 0 or a negative purse, and every count shows in its label.
inline constexpr std::int64_t MaxPlayerCount = 999999999;
inline constexpr std::int64_t MaxLives = 5;
// The piggy bank fills up to its capacity and can be bought from the breakable count on.
inline constexpr std::int64_t PiggyBankCapacity = 600;
inline constexpr std::int64_t PiggyBankBreakable = 300;

// Every player value in one place: its key, its kind, what an absent key
// reads as, and the limits a stored value is brought within.
inline constexpr PlayerValueRow PlayerValueTable[] = {
    {PlayerValue::Level, GameConstant::CurrLevel, PlayerValueKind::Count, 1, 1,
     CatalogueLimits::MaxLevelNumber},
    {PlayerValue::Stars, GameConstant::CurrStarts, PlayerValueKind::Count, 0, 0, MaxPlayerCount},
    {PlayerValue::Coins, GameConstant::CurrCoins, PlayerValueKind::Count, 100, 0, MaxPlayerCount},
    {PlayerValue::Lives, GameConstant::CurrLifesCount, PlayerValueKind::Count, MaxLives, 0,
     MaxLives},
    {PlayerValue::Hints, GameConstant::HintPropCount, PlayerValueKind::Count,
     GameConstant::HintDefaultCount, 0, MaxPlayerCount},
    {PlayerValue::Undos, GameConstant::undoCount, PlayerValueKind::Count,
     GameConstant::undoDefaultCount, 0, MaxPlayerCount},
    {PlayerValue::Music, GameConstant::MusicSwitch, PlayerValueKind::Switch, 1, 0, 1},
    {PlayerValue::Sound, GameConstant::SoundSwitch, PlayerValueKind::Switch, 1, 0, 1},
    {PlayerValue::Vibrate, GameConstant::VibrateSwitch, PlayerValueKind::Switch, 1, 0, 1},
    {PlayerValue::Tutor1Finished, GameConstant::Tutor1Finished, PlayerValueKind::Switch, 0, 0, 1},
    {PlayerValue::Tutor2Finished, GameConstant::Tutor2Finished, PlayerValueKind::Switch, 0, 0, 1},
    {PlayerValue::PiggyCoins, GameConstant::CurrPiggyNum, PlayerValueKind::Count, 0, 0,
     PiggyBankCapacity},
    {PlayerValue::Relaxed, GameConstant::RelaxedSwitch, PlayerValueKind::Switch, 0, 0, 1},
    {PlayerValue::ReducedMotion, GameConstant::ReducedMotionSwitch, PlayerValueKind::Switch, 0, 0,
     1},
    {PlayerValue::LargerText, GameConstant::LargerTextSwitch, PlayerValueKind::Switch, 0, 0, 1},
    {PlayerValue::HintUnlockMoment, GameConstant::HintUnlockMoment, PlayerValueKind::Count, 0, 0,
     2},
    {PlayerValue::UndoUnlockMoment, GameConstant::UndoUnlockMoment, PlayerValueKind::Count, 0, 0,
     2},
};

constexpr const PlayerValueRow& rowOf(PlayerValue value) {
    return PlayerValueTable[static_cast<int>(value)];
}

// The table is in the order of the enumeration: rowOf() reads it by position.
static_assert([] {
    int i = 0;
    for (const PlayerValueRow& row : PlayerValueTable)
        if (static_cast<int>(row.value) != i++) return false;
    return true;
}());

}  // namespace game
