#pragma once

#include "engine/core/InstanceClaim.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace game {

// The star chest and the level chest as the home screen uses them.
class HomeChests {
public:
    static inline HomeChests* Instance = nullptr;
    virtual ~HomeChests() = default;
    // Brings both chest buttons up to date.
    virtual void checkBoxes() = 0;
    // Flies the stars won into the star chest; the sequence lasts
    // (flying stars x 0.07 + 1.5) seconds and the caller appends to it.
    virtual engine::Sequence& AddStarToChest(int stars) = 0;
};

// Until the chests are built: logs the requests and waits as long as the
// star flight would.
class HomeChestsStandIn : public HomeChests {
public:
    explicit HomeChestsStandIn(engine::TweenManager& tweens) : tweens(tweens) {}
    void checkBoxes() override { engine::Log::debug("chests: checkBoxes"); }
    engine::Sequence& AddStarToChest(int stars) override {
        engine::Log::debug("chests: AddStarToChest " + std::to_string(stars));
        return tweens.sequence().appendInterval(float(stars) * 0.07f + 1.5f);
    }

private:
    engine::TweenManager& tweens;
    engine::InstanceClaim<HomeChests> handle{HomeChests::Instance, this};
};

}  // namespace game
