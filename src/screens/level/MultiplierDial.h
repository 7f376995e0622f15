#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Node;
class Text;
class Tween;
class TweenManager;
}  // namespace engine

namespace game {

// The victory screen's multiplier dial: an arrow swings to and fro over a row
// of multipliers, and the video button reads "x" and the multiplier under the
// arrow. It swings only while enabled and on screen; disabling it leaves the
// last multiplier shown.
class MultiplierDial : public engine::Component {
public:
    // Left to right under the arrow's swing.
    static inline const std::vector<int> Multipliers{2, 3, 4, 5, 3, 2};
    // The arrow turns this far either side of straight up.
    static constexpr float SwingDegrees = 60.0f;
    // One sweep from one end to the other.
    static constexpr float SweepSeconds = 1.2f;

    MultiplierDial(engine::TweenManager& tweens, engine::Node* arrow, engine::Text* label);
    ~MultiplierDial() override;

    void setEnabled(bool on);
    bool enabled() const { return isEnabled; }
    // The multiplier under the arrow now.
    int multiplier() const { return current; }
    // Puts the arrow at a swing angle (negative: left) and shows its multiplier.
    void setSwing(float degrees);
    float swing() const { return swingAngle; }
    // The multiplier at a swing angle.
    static int multiplierAt(float degrees);

    void onEnable() override;
    void onDisable() override;

private:
    void startSwing();
    void stopSwing();
    engine::Tween& sweepTo(float end, float seconds);

    engine::TweenManager& tweens;
    engine::Node* arrow;
    engine::Text* label;
    bool isEnabled = false;
    float swingAngle = -SwingDegrees;
    int current = 2;
    std::weak_ptr<engine::Tween> swingTween;
};

}  // namespace game
