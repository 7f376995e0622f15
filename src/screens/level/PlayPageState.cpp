// What the simulator's state shows of the play screen.
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "screens/level/PlayPage.h"
#include "screens/level/TutorialGuide.h"
#include "screens/level/UnlockMoment.h"

namespace game {

namespace {

// The lesson on screen (1 the tap, 2 the turn, or null) and where the tip of
// the tutorial's finger is on the screen (null: hidden).
nlohmann::json tutorialState(const TutorialGuide& guide, const engine::StateView& view) {
    nlohmann::json finger = nullptr;
    if (guide.TutorFinger && guide.TutorFinger->activeInHierarchy()) {
        engine::UiRect rect = engine::RectTransform::rectOf(*guide.TutorFinger);
        finger = engine::StateReport::pixels(view.canvasToScreen((rect.min + rect.max) * 0.5f));
    }
    return {
        {"step", guide.waitingForPlayer() ? nlohmann::json(guide.step()) : nlohmann::json(nullptr)},
        {"finger", finger}};
}

}  // namespace

void PlayPage::reportState(nlohmann::json& state, const engine::StateView& view) const {
    state["timer"] = levelTime;
    state["stars"] = currStars;
    state["combo"] = currComboNum;
    state["tutorial"] = tutorialState(tutorialGuide(), view);
    // The booster buttons that glow since their unlock moment.
    state["unlockGlow"] = unlocks ? nlohmann::json(unlocks->glowing()) : nlohmann::json::array();
}

}  // namespace game
