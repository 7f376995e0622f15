#include "board/PlayerProgress.h"

#include "data/ApplicationModel.h"
#include "data/BoosterUnlocks.h"
#include "data/LevelWin.h"

namespace game {

int StoredProgress::currLevel() const {
    return ApplicationModel::CurrLevel();
}
bool StoredProgress::tutor1Finished() const {
    return ApplicationModel::Tutor1Finished();
}
bool StoredProgress::tutor2Finished() const {
    return ApplicationModel::Tutor2Finished();
}
void StoredProgress::setTutor1Finished(bool finished) {
    ApplicationModel::setTutor1Finished(finished);
}
bool StoredProgress::recordWin(int stars) {
    return LevelWin::store(stars);
}
void StoredProgress::setTutor2Finished(bool finished) {
    ApplicationModel::setTutor2Finished(finished);
}
int StoredProgress::hintCount() const {
    return ApplicationModel::hintCount();
}
bool StoredProgress::spendHint() {
    return ApplicationModel::atomically([] {
        ApplicationModel::setHintCount(ApplicationModel::hintCount() - 1);
        if (BoosterUnlocks::glowing("hint")) BoosterUnlocks::setUsed("hint");
    });
}

bool StoredProgress::relaxed() const {
    return ApplicationModel::relaxed();
}

}  // namespace game
