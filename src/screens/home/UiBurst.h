#pragma once

#include "engine/core/Component.h"

namespace engine {
class TweenManager;
}

namespace game {

// A small burst drawn on the interface where a flying coin or star lands: the
// node's children spray outwards and fade, then the node switches itself off
// so that its pool can hand it out again.
class UiBurst : public engine::Component {
public:
    static constexpr float Seconds = 0.45f;
    static constexpr float Reach = 110.0f;

    explicit UiBurst(engine::TweenManager& tweens) : tweens(tweens) {}

    void play();

private:
    engine::TweenManager& tweens;
};

}  // namespace game
