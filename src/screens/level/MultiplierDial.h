#pragma once

#include <glm/glm.hpp>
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

// The victory screen's multiplier dial: a half wheel of coloured segments, one
// a multiplier with its label, and a needle that sweeps to and fro across it.
// The segment under the needle is lit and its label grows, and the video
// button reads what the video would give ("Get 78": the stars earned times
// that multiplier). It swings only while enabled and on screen; disabling it
// leaves the last multiplier shown.
class MultiplierDial : public engine::Component {
public:
    // Left to right under the arrow's swing, one chip each.
    static inline const std::vector<int> Multipliers{2, 3, 4, 5, 3, 2};
    // The needle turns this far either side of straight up; the wheel's
    // segments share that span equally.
    static constexpr float SwingDegrees = 80.0f;
    // One sweep from one end to the other.
    static constexpr float SweepSeconds = 1.2f;
    // How much the chip under the arrow grows.
    static constexpr float ChipHighlightScale = 1.12f;

    // How much the lit segment's colour goes towards white.
    static constexpr float SegmentLight = 0.45f;

    // chips: left to right, as many as Multipliers; each chip's "text" child is
    // written from Multipliers so the wheel and the rule cannot disagree.
    // segments: the wheel's wedges, left to right (radially filled images of a
    // disc); the dial turns and cuts each to its span, and lights the one
    // under the needle.
    MultiplierDial(engine::TweenManager& tweens, engine::Node* arrow, engine::Text* label,
                   std::vector<engine::Node*> chips, std::vector<engine::Node*> segments = {});
    ~MultiplierDial() override;

    void setEnabled(bool on);
    bool enabled() const { return isEnabled; }
    // The stars the video would multiply; the button's offer follows them.
    void setStars(int stars);
    // The multiplier under the arrow now.
    int multiplier() const { return current; }
    // Puts the arrow at a swing angle (negative: left) and shows its multiplier.
    void setSwing(float degrees);
    float swing() const { return swingAngle; }
    // The multiplier at a swing angle.
    static int multiplierAt(float degrees);
    // The swing angle that points at the middle of chip `index`.
    static float chipAngle(int index);

    void onEnable() override;
    void onDisable() override;

private:
    void startSwing();
    void stopSwing();
    engine::Tween& sweepTo(float end, float seconds);
    static int chipAt(float degrees);
    void showOffer();

    engine::TweenManager& tweens;
    engine::Node* arrow;
    engine::Text* label;
    std::vector<engine::Node*> chips;
    // Each segment with the colour the layout gave it.
    struct Segment {
        engine::Node* node;
        glm::vec4 colour;
    };
    std::vector<Segment> segments;
    bool isEnabled = false;
    float swingAngle = -SwingDegrees;
    int current = Multipliers.front();
    int stars = 0;
    std::weak_ptr<engine::Tween> swingTween;
};

}  // namespace game
