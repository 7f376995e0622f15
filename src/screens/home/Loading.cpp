#include "screens/home/Loading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace game {

Loading::Loading(engine::Node& root, engine::RoutineScheduler& routines, engine::Random& random,
                 std::vector<Step> steps, std::function<void()> onLoaded)
    : page(root),
      routines(routines),
      random(random),
      steps(std::move(steps)),
      onLoaded(std::move(onLoaded)) {
    if (engine::Node* bar = page.find("bar/fill")) slider = bar->getComponent<engine::Image>();
    if (!slider) engine::Log::error("the loading layout has no \"bar/fill\" image");
}

Loading::~Loading() = default;

void Loading::Start() {
    routines.start(load(), &page);
}

float Loading::progress() const {
    // Exactly the activation point once every step ran (9 * 0.9 / 9 need not be 0.9).
    if (stepsRun >= steps.size()) return ActivationProgress;
    return ActivationProgress * float(stepsRun) / float(steps.size());
}

float Loading::fill() const {
    return fillAmount;
}

void Loading::setFill(float amount) {
    // The bar shows at most all of itself.
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
    if (slider) slider->setFillAmount(fillAmount);
}

void Loading::runNextStep() {
    if (stepsRun >= steps.size()) return;
    if (steps[stepsRun]) steps[stepsRun]();
    ++stepsRun;
}

engine::Routine Loading::load() {
    setFill(0.0f);
    // The first quarter creeps up by small random steps, one a frame. The real
    // work goes on meanwhile, a step each frame from the second: the start and
    // the first frame do none, so that the loading screen is on screen before
    // any work begins, and the creep is all the player waits for when the work
    // fits in it.
    int passes = 0;
    while (fillAmount < 0.25f) {
        if (++passes > 2) runNextStep();
        float step = random.range(0.005f, 0.007f);
        if (fillAmount + step >= 0.25f)
            setFill(0.25f);
        else
            setFill(fillAmount + random.range(0.005f, 0.007f));
        co_await engine::NextFrame();
    }
    setFill(0.25f);

    // Then the rest of the work, one step a frame; the bar jumps to three
    // quarters and the load's progress is added on top.
    while (!done) {
        runNextStep();
        float p = progress();
        setFill(0.75f + std::clamp(p, 0.0f, 0.75f));
        if (p >= ActivationProgress) {
            setFill(1.0f);
            done = true;
            if (onLoaded) onLoaded();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
