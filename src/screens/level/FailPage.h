#pragma once

#include "engine/core/Link.h"

#include "engine/core/Component.h"
#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;

// The failure screen after the player declined to revive: it takes a life,
// shows the broken heart and offers to try again (no further life) or to go
// home (one more life).
class FailPage : public engine::Component {
public:
    static inline engine::Link<FailPage> Instance{"FailPage"};

    // Puts the page on the window built from layouts/fail.json.
    static FailPage* install(engine::Node& window, const engine::EngineServices& services);

    explicit FailPage(const engine::EngineServices& services);
    ~FailPage() override;

    void Show();
    void OnHome();
    void OnTryAgain();

    PopWindow* pop = nullptr;

private:
    void setup();

    engine::EngineServices services;
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<FailPage> instanceClaim{Instance, this};
};

}  // namespace game
