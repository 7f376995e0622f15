#pragma once

#include <string>

namespace engine {
class SoundPlayer;
}

namespace game {

// The one way the game plays its named sound effects. It honours the sound
// switch of the player values: while it is off, nothing plays.
class MusicController {
public:
    // Set by the scene assembly; without one the game is silent.
    static inline engine::SoundPlayer* player = nullptr;

    static void PlayMusicByName(const std::string& musicName, float pitch = 1.0f,
                                float volum = 1.0f);
};

}  // namespace game
