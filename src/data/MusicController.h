#pragma once

#include <string>

namespace engine {
class SoundPlayer;
}

namespace game {

// The one way the game plays its sound effects. It honours the player's sound
// switch: while it is off no named sound plays anywhere. The scene assembly
// binds the sound player; with none bound nothing plays.
class MusicController {
public:
    static void bind(engine::SoundPlayer* player);
    static engine::SoundPlayer* player();

    static void PlayMusicByName(const std::string& musicName, float pitch = 1.0f,
                                float volum = 1.0f);
};

}  // namespace game
