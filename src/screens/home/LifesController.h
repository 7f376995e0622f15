#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/StateReport.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "screens/home/Lives.h"

namespace engine {
class Text;
}

namespace game {

// A life counter widget: the count with the time to the next life (or "Full"),
// or the time left of unlimited lives. Sits on the widget's node; each time the
// node becomes active the regeneration routine starts afresh and reads the wall
// clock again, and it stops when the node goes inactive.
//
// Children found by path: "heart/count", "normal/time", "normal/caption",
// "unlimit/time" and the two views "normal" and "unlimit"; the node's button
// opens the buy-lives pop-up.
class LifesController : public engine::Component, public engine::StateReport {
public:
    LifesController(engine::RoutineScheduler& routines, const engine::Clock& clock);
    // While on screen: the count and the countdown as shown, for the
    // simulator's state (LifesControllerState.cpp).
    void reportState(nlohmann::json& state, const engine::StateView& view) const override;

    engine::Text* lifeCountDesp = nullptr;
    engine::Text* countDownText = nullptr;
    // Over the time: "Next life in", or "Lives" over "Full".
    engine::Text* countDownCaption = nullptr;
    engine::Text* unlimitCountDownText = nullptr;
    engine::RoutineId checkLifeCor = 0;
    engine::Node* unlimit = nullptr;
    engine::Node* normal = nullptr;

    // Finds the labels and views below the node and wires its button.
    void bind();

    void onEnable() override;
    void onDisable() override;

    // Deactivates and re-activates the widget, which restarts its routine.
    void Refresh();
    // With four lives or fewer, the buy-lives pop-up; with five nothing.
    void OnLifeClick();

    engine::Routine checkAndAddLife();

private:
    LifeView view() const;

    engine::RoutineScheduler& routines;
    const engine::Clock& clock;
};

}  // namespace game
