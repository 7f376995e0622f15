#pragma once

#include "engine/core/EngineServices.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;
class TrackingConsent;

// The first start's question: may the game use an identifier of this device
// to count installs? "Allow" or "Not now", asked once; back means "Not now".
// The answer is the player's to change later in the settings.
//
// Layout below "content": "desp", "allow btn" and "later btn".
class ConsentPrompt {
public:
    static constexpr const char* LayoutPath = "layouts/consent.json";

    ConsentPrompt(engine::Node& root, const engine::EngineServices& services,
                  TrackingConsent& consent);

    // Opens the question when it is due (never answered, the report still to
    // send, a build that asks); true when it opened.
    bool showIfDue();
    bool isShowing() const;

private:
    void answer(bool allowed);

    PopWindow* pop = nullptr;
    TrackingConsent& consent;
    // One answer an opening.
    bool answered = false;
};

}  // namespace game
