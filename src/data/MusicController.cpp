#include "data/MusicController.h"

#include "data/ApplicationModel.h"
#include "engine/audio/SoundPlayer.h"

namespace game {

namespace {
engine::SoundPlayer* boundPlayer = nullptr;
}

void MusicController::bind(engine::SoundPlayer* player) {
    boundPlayer = player;
}

engine::SoundPlayer* MusicController::player() {
    return boundPlayer;
}

void MusicController::PlayMusicByName(const std::string& musicName, float pitch, float volum) {
    if (!boundPlayer || !ApplicationModel::sound()) return;
    boundPlayer->play(musicName, pitch, volum);
}

}  // namespace game
