#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;
struct LevelScreenContext;

// The failure screen after the player declined to revive: it takes a life,
// shows the broken heart and offers to try again (no further life) or to go
// home (one more life).
class FailPage : public engine::Component {
public:
    static inline FailPage* Instance = nullptr;

    // Puts the page on the window built from layouts/fail.json.
    static FailPage* install(engine::Node& window, LevelScreenContext& context);

    explicit FailPage(LevelScreenContext& context);
    ~FailPage() override;

    void Show();
    void OnHome();
    void OnTryAgain();

    PopWindow* pop = nullptr;

private:
    void setup();

    LevelScreenContext& ctx;
};

}  // namespace game
