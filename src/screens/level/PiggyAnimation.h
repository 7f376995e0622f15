#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class TweenManager;
}

namespace game {

// The piggy bank's looping animation on "PigBG": "Pig_collection" bobs the
// pig while coins drop in, "Pig_full" rocks it from side to side. It moves
// only while enabled; disabling it puts the pig back at rest.
class PiggyAnimation : public engine::Component {
public:
    static constexpr const char* Collection = "Pig_collection";
    static constexpr const char* Full = "Pig_full";

    explicit PiggyAnimation(engine::TweenManager& tweens) : tweens(tweens) {}
    ~PiggyAnimation() override;

    void setEnabled(bool on);
    bool enabled() const { return isEnabled; }
    void Play(const std::string& stateName);
    const std::string& state() const { return currentState; }

    void onDisable() override { rest(); }

private:
    void startLoop();
    void rest();

    engine::TweenManager& tweens;
    bool isEnabled = false;
    std::string currentState;
};

}  // namespace game
