#pragma once

#include "engine/audio/SoundMix.h"

namespace game {

// The game's sound effects, synthesised in code so that nothing is downloaded
// or shipped: soft clicks, marimba notes, chimes, sparkles, whooshes and bursts.
// The sound player is given this book; `MusicController` plays from it by name.
class GameSounds {
public:
    static const engine::SoundBook& book();
};

}  // namespace game
