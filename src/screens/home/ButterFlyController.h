#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace game {

// One butterfly: it shows the merged cube's picture (a cell of a picture
// sheet) on its wings, takes off from the board along one of four flights and
// leaves a trail, then goes inactive and back to its pool.
class ButterFlyController : public engine::Component {
public:
    // The wait the take-off counts in frames.
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    static constexpr int FlightCount = 4;
    static constexpr const char* FlightPrefix = "fly move";

    // What the wings draw: a picture sheet and the offset of one 1/8 cell.
    struct Mesh {
        std::string texture;
        glm::vec2 mainTextureOffset{0.0f};
        glm::vec2 mainTextureScale{0.125f};
    };
    // The flight now playing ("fly move 0" ... "fly move 3") and how often it started.
    struct Animation {
        std::string state;
        int plays = 0;
    };

    ButterFlyController(engine::TweenManager& tweens, engine::Random& random);

    Mesh _mesh;
    Animation _animation;
    engine::Node* trail = nullptr;

    // Releases the butterfly at a world point with picture cell posInTexture
    // (1 top-left, row by row) of textures/sheet<sheet>.png.
    void Fly(glm::vec3 posInWorld, int posInTexture, int sheet = 1);

    // Texture offset of a cell of an 8 x 8 sheet, v up.
    static glm::vec2 cellOffset(int posInTexture);

    // Starts a flight from where the butterfly is now.
    void play(const std::string& state);

    // From Fly until it has gone inactive again (it waits a few frames hidden).
    bool isFlying() const { return flying; }

private:
    engine::TweenManager& tweens;
    engine::Random& random;
    bool flying = false;
};

}  // namespace game
