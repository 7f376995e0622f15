#pragma once

#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "screens/home/UIUtils.h"

namespace engine {
class Node;
}

namespace game {

// Grants coins with a flight: a handful of coin pictures fly into the coin
// counter and each landing adds its share, so the counters tick up with the
// landings. Callers never add the coins themselves.
class CoinAward {
public:
    static constexpr int CoinsPerPicture = 50;
    static constexpr int MinPictures = 5;
    static constexpr int MaxPictures = 10;

    // flyCoinPrefab: the flying coin (its first child image is the picture);
    // playSound plays a named sound (may be empty).
    CoinAward(engine::TweenManager& tweens, engine::Random& random, NodeTemplate flyCoinPrefab,
              std::function<void(const std::string&)> playSound = {});

    // How many coin pictures fly for an award of `count`.
    static int picturesFor(int count);

    // Flies the coins into flyTargetPos (usually "coin fly target" on the coin
    // counter); origin names the source for analytics. onFlyCompleted (may be
    // empty) runs after the last landing.
    void AddCoins(int count, engine::Node& flyTargetPos, const std::string& origin,
                  std::function<void()> onFlyCompleted);

private:
    engine::TweenManager& tweens;
    engine::Random& random;
    NodeTemplate flyCoinPrefab;
    std::function<void(const std::string&)> playSound;
};

}  // namespace game
