#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TweenManager;
}

namespace game {

class CubeDesp;

// One of the seven tray places. A cube that sits here is a child of the slot
// node and turns with it; the slot spins slowly from the moment it is enabled.
class SlotDesp : public engine::Component {
public:
    explicit SlotDesp(engine::TweenManager* tweens);

    CubeDesp* CurrCubeHolder() const { return holder; }
    // A cube moves under the slot node and keeps its world position; none only
    // clears the reference.
    void CurrCubeHolder(CubeDesp* cube);
    glm::vec3 HolderPosition() const;

    // The idle spin: to Euler (90, 360, 0) in 9 s through the angles, then again.
    void makeRotate();
    std::string rotationId() const;

    void onEnable() override { makeRotate(); }

private:
    engine::TweenManager* tweens;
    CubeDesp* holder = nullptr;
};

}  // namespace game
