#pragma once

#include <glm/glm.hpp>

namespace engine {
class Graphic;
class Node;
class TweenManager;
}  // namespace engine

namespace game {

// The first level's two lessons on the play screen: a finger that taps the
// cubes of one picture, then a finger that swipes across the screen until the
// player first drags the shape. The board decides when each starts and ends;
// this only shows the captions and loops the finger's animation.
class TutorialGuide {
public:
    static constexpr const char* AnimationId = "tutor animation";
    static constexpr float TapCycleSeconds = 1.8f;

    explicit TutorialGuide(engine::TweenManager& tweens);

    // Finds the parts below the root of layouts/tutorial.json.
    void attach(engine::Node& root);

    // Points the finger at a canvas position and loops the tap.
    void Tutor1(glm::vec2 position_canvas);
    void OnTutor1Finished();
    void Tutor2();
    void Tutor2Finished();
    // Hides the captions, the arrow and the finger (a level starts).
    void hideHints();

    // A lesson is on screen and waits for the player's tap or drag: the level
    // clock holds meanwhile.
    bool waitingForPlayer() const { return lesson != 0; }
    int step() const { return lesson; }

    void tutor1FingerAnimation();
    void Tutor2FingerAni();

    engine::Node* tutor1Desp = nullptr;
    engine::Node* tutor2Desp = nullptr;
    engine::Node* tutor2Arrow = nullptr;
    engine::Node* TutorFinger = nullptr;
    engine::Node* tutor2FingerLeft = nullptr;
    engine::Node* tutor2FingerMiddle = nullptr;
    engine::Node* tutor2FingerRight = nullptr;

private:
    // The hand picture, the touch ring and its graphic.
    engine::Node* finger() const;
    engine::Node* point() const;
    engine::Graphic* pointGraphic() const;
    void setFingerIcon(const char* icon);
    void resetFinger();

    engine::TweenManager& tweens;
    // The lesson showing: 1 the tap, 2 the turn, 0 none.
    int lesson = 0;
};

}  // namespace game
