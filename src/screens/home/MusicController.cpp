#include "screens/home/MusicController.h"

#include "data/ApplicationModel.h"
#include "engine/audio/SoundPlayer.h"

namespace game {

void MusicController::PlayMusicByName(const std::string& musicName, float pitch, float volum) {
    if (!player || !ApplicationModel::sound()) return;
    player->play(musicName, pitch, volum);
}

}  // namespace game
