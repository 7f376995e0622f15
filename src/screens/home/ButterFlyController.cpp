#include "screens/home/ButterFlyController.h"

#include "engine/render/SpriteRenderer.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"

namespace game {

namespace {

// The four flights, as Bezier controls relative to the take-off point in world
// units: up and away to the left or right, straight or with a swerve. They end
// well off the screen.
const std::vector<glm::vec3>& flightControls(int flight) {
    static const std::vector<glm::vec3> flights[ButterFlyController::FlightCount] = {
        {{-2.0f, 2.5f, -1.0f}, {-5.0f, 4.0f, -2.0f}, {-9.0f, 11.0f, -3.0f}},
        {{2.0f, 2.5f, -1.0f}, {5.0f, 4.0f, -2.0f}, {9.0f, 11.0f, -3.0f}},
        {{3.0f, 1.5f, -1.0f}, {-4.0f, 5.0f, -2.0f}, {-6.0f, 12.0f, -2.0f}},
        {{-3.0f, 1.5f, -1.0f}, {4.0f, 5.0f, -2.0f}, {6.0f, 12.0f, -2.0f}},
    };
    return flights[flight];
}

constexpr float FlightSeconds = 4.6f;

}  // namespace

ButterFlyController::ButterFlyController(engine::TweenManager& tweens, engine::Random& random)
    : tweens(tweens), random(random) {}

glm::vec2 ButterFlyController::cellOffset(int n) {
    return {float((n - 1) % 8) * 0.125f, float(7 - (n - 1) / 8) * 0.125f};
}

void ButterFlyController::play(const std::string& state) {
    engine::Node& self = *node();
    _animation.state = state;
    ++_animation.plays;
    int flight = state.empty() ? 0 : (state.back() - '0');
    if (flight < 0 || flight >= FlightCount) flight = 0;

    tweens.killByTarget(&self);
    glm::vec3 from = self.position();
    std::vector<glm::vec3> points{from};
    for (const glm::vec3& control : flightControls(flight))
        points.push_back(from + control);
    engine::pathTo(tweens, self, points, FlightSeconds).setEase(engine::EaseType::InSine);
}

void ButterFlyController::Fly(glm::vec3 posInWorld, int posInTexture, int sheet) {
    engine::Node& self = *node();
    flying = true;
    self.setActive(false);
    if (trail) trail->setActive(false);
    self.setPosition(glm::vec3(999.0f));
    self.setPosition(posInWorld);

    _mesh.texture = "textures/sheet" + std::to_string(sheet) + ".png";
    _mesh.mainTextureOffset = cellOffset(posInTexture);
    if (auto* sprite = self.getComponent<engine::SpriteRenderer>()) {
        sprite->texture = _mesh.texture;
        glm::vec2 o = _mesh.mainTextureOffset;
        sprite->uvRect = {o.x, o.y, o.x + 0.125f, o.y + 0.125f};
    }

    std::string state = FlightPrefix + std::to_string(random.range(0, FlightCount));
    play(state);

    // Shown a few frames later, once it stands where it takes off; the trail
    // follows half a second into the flight.
    tweens.killByTarget(this);
    engine::Node* butterfly = &self;
    auto& seq = tweens.sequence().setTarget(this);
    seq.appendInterval(FrameSeconds)
        .appendCallback([butterfly, posInWorld] { butterfly->setPosition(posInWorld); })
        .appendInterval(3 * FrameSeconds)
        .appendCallback([this, butterfly, state] {
            butterfly->setActive(true);
            play(state);
        })
        .appendInterval(0.5f)
        .appendCallback([this] {
            if (trail) trail->setActive(true);
        })
        .appendInterval(4.0f)
        .appendCallback([this, butterfly] {
            if (trail) trail->setActive(false);
            butterfly->setActive(false);
            flying = false;
        });
}

}  // namespace game
