#include "screens/home/ConsentPrompt.h"

#include "engine/core/Node.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"
#include "services/TrackingConsent.h"

namespace game {

ConsentPrompt::ConsentPrompt(engine::Node& root, const engine::EngineServices& services,
                             TrackingConsent& consent)
    : consent(consent) {
    pop = WindowWiring::attachPop(root, services.tweens);
    pop->closePath = "later btn";
    root.setActive(false);
}

bool ConsentPrompt::isShowing() const {
    return pop->isShown();
}

bool ConsentPrompt::showIfDue() {
    if (!consent.due() || isShowing()) return false;
    answered = false;
    WindowWiring::wire(pop->contentParent, "allow btn", [this] { answer(true); });
    WindowWiring::wire(pop->contentParent, "later btn", [this] { answer(false); });
    pop->DoPopShowAnimation();
    return true;
}

void ConsentPrompt::answer(bool allowed) {
    if (answered) return;
    answered = true;
    // Stored before the window goes: a game closed now keeps the answer.
    consent.setAnswer(allowed);
    pop->DoPopHideAnimation();
}

}  // namespace game
