#include "screens/home/ReviewPrompt.h"

#include <memory>

#include "data/ApplicationModel.h"
#include "data/DateTimeUtils.h"
#include "engine/core/Node.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"

namespace game {

ReviewPrompt::ReviewPrompt(engine::Node& root, const engine::EngineServices& services,
                           std::int64_t againAfterSeconds)
    : services(services), againAfterSeconds(againAfterSeconds) {
    pop = WindowWiring::attachPop(root, services.tweens);
    // Back on the dialog means "later".
    pop->closePath = "later btn";
    root.setActive(false);
}

bool ReviewPrompt::isShowing() const {
    return pop->isShown();
}

bool ReviewPrompt::canShow() const {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) return false;
    auto last = DateTimeUtils::readStamp(*store, LastShownKey);
    if (!last) return true;
    const std::int64_t elapsed =
        DateTimeUtils::localCivilMilliseconds(services.clock) / 1000 - last->seconds();
    return elapsed >= againAfterSeconds;
}

void ReviewPrompt::Show(AnswerHandler onAnswer) {
    if (engine::PreferenceStore* store = ApplicationModel::preferences())
        DateTimeUtils::writeStampNow(*store, LastShownKey, services.clock);
    // One answer an opening: the first tap hides the dialog and answers.
    auto answered = std::make_shared<bool>(false);
    auto wire = [this, answered, onAnswer](const char* path, Answer answer) {
        WindowWiring::wire(pop->contentParent, path, [this, answered, onAnswer, answer] {
            if (*answered) return;
            *answered = true;
            pop->DoPopHideAnimation([onAnswer, answer] {
                if (onAnswer) onAnswer(answer);
            });
        });
    };
    wire("rate btn", Answer::Rate);
    wire("feedback btn", Answer::Feedback);
    wire("later btn", Answer::Postpone);
    wire("never btn", Answer::Refuse);
    pop->DoPopShowAnimation();
}

}  // namespace game
