#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/InstanceClaim.h"
#include "engine/core/StateReport.h"
#include "engine/tween/TweenManager.h"
#include "services/AlertPrompt.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;

// The game's own modal alert: a title, a message and an OK button over a
// dimmed screen, where a phone would show its native alert. Alerts asked for
// while one is open follow it in order, each after the OK of the one before.
//
// The window carries a PopWindow ("black bg", "content"); below "content":
// "title/label", "icon", "message" and "ok btn".
class AlertPage : public AlertPrompt, public engine::StateReport {
public:
    static constexpr const char* LayoutPath = "layouts/alert.json";

    struct Alert {
        std::string title;
        std::string message;
    };

    // root: the node built from layouts/alert.json.
    AlertPage(engine::Node& root, engine::TweenManager& tweens);
    // The open alerts, as the simulator's state shows them (AlertPageState.cpp).
    void reportState(nlohmann::json& state, const engine::StateView& view) const override;

    void Show(const std::string& title, const std::string& message) override;
    // The OK button: closes the alert shown; the next one waiting opens.
    void OnOkClick();

    // The alert shown first, then those waiting.
    std::vector<Alert> openAlerts() const;

    // The message cut into lines at spaces, each at most maxChars long where
    // the words allow (labels do not wrap by themselves).
    static std::string wrapped(const std::string& message, size_t maxChars);

private:
    void display(const Alert& alert);

    engine::Node& page;
    PopWindow* pop = nullptr;
    std::deque<Alert> alerts;
    bool closing = false;
    engine::InstanceClaim<AlertPrompt> handle{AlertPrompt::Instance, this};
};

}  // namespace game
