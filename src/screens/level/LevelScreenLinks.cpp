#include "screens/level/LevelScreenLinks.h"

#include "data/ApplicationModel.h"
#include "engine/core/Log.h"

namespace game {

void LevelScreenLinks::ShowRevive(const std::string& reason) {
    engine::Log::debug("revive screen asked for: " + reason);
}

void LevelScreenLinks::ShowShop() {
    engine::Log::debug("shop screen asked for");
}

void LevelScreenLinks::ClosePausePopWindows() {
    engine::Log::debug("pause pop-ups asked to close");
}

void LevelScreenLinks::RecordFail() {
    ApplicationModel::RecordFail();
}

}  // namespace game
