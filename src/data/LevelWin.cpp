#include "data/LevelWin.h"

#include "data/ApplicationModel.h"
#include "data/ChestReadiness.h"
#include "data/GameConstant.h"

namespace game {

namespace {

struct WinState {
    LevelWin::Shown shown;
    bool failed = false;
};

WinState& state() {
    static WinState s;
    return s;
}

// Stores the stars, of which a star chest they fill keeps only its own.
void storeStars(int stars) {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    ApplicationModel::setCurrStars(store ? ChestReadiness::starsKept(stars, *store) : stars);
}

}  // namespace

bool LevelWin::store(int stars) {
    Shown shown;
    shown.starsBefore = ApplicationModel::currStars();
    shown.stars = stars;
    shown.piggyBefore = ApplicationModel::currPiggyNum();
    shown.piggyFilled = ApplicationModel::CurrLevel() + 1 >= GameConstant::PiggyBankUnlockLV;
    shown.starsToFly = true;
    const bool stored = ApplicationModel::atomically([&shown] {
        ApplicationModel::Record();
        storeStars(shown.starsBefore + shown.stars);
        if (shown.piggyFilled) ApplicationModel::setCurrPiggyNum(shown.piggyBefore + PiggyGain);
    });
    state().shown = stored ? shown : Shown();
    state().failed = !stored;
    return stored;
}

bool LevelWin::addStars(int stars) {
    if (stars <= 0) return true;
    const bool stored = ApplicationModel::atomically(
        [stars] { storeStars(ApplicationModel::currStars() + stars); });
    if (stored) state().shown.stars += stars;
    return stored;
}

const LevelWin::Shown& LevelWin::last() {
    return state().shown;
}

bool LevelWin::failed() {
    return state().failed;
}

std::optional<int> LevelWin::takeStarsBefore(int count) {
    Shown& shown = state().shown;
    if (!shown.starsToFly || shown.stars != count) return std::nullopt;
    shown.starsToFly = false;
    return shown.starsBefore;
}

void LevelWin::reset() {
    state() = WinState();
}

}  // namespace game
