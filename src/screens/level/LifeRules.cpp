#include "screens/level/LifeRules.h"

#include "board/LevelBoard.h"
#include "data/ApplicationModel.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"

namespace game {

bool LifeRules::unlimited() {
    return ApplicationModel::isInUnlimitLifes();
}

void LifeRules::stampIfFull(const engine::Clock& clock) {
    if (ApplicationModel::CurrLifes() != MaxLives) return;
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) return;
    DateTimeUtils::writeStampNow(*store, GameConstant::LastLifeTimeStamp, clock);
}

void LifeRules::takeLife() {
    if (unlimited()) return;
    ApplicationModel::setCurrLifes(ApplicationModel::CurrLifes() - 1);
}

void LifeRules::spendLife(const engine::Clock& clock) {
    stampIfFull(clock);
    takeLife();
}

void LifeRules::OnApplicationQuit(const engine::Clock& clock) {
    if (!LevelBoard::Instance->hasCubes() || unlimited()) return;
    engine::Log::debug("quit during a level: one life taken");
    spendLife(clock);
}

}  // namespace game
