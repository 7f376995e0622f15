#pragma once

#include <functional>
#include <string>

#include "board/LevelHandOvers.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/UIUtils.h"

namespace engine {
class Node;
}

namespace game {

class MessageCenter;

// Grants coins with a flight: the whole amount is stored at once, then a
// handful of coin pictures fly into the coin counter and each landing shows
// its share, so the counters tick up with the landings while a game closed
// during the flight has already kept the coins. Callers never add the coins
// themselves.
class CoinAward : public CoinFlights {
public:
    static constexpr int CoinsPerPicture = 50;
    static constexpr int MinPictures = 5;
    static constexpr int MaxPictures = 10;

    // coinCounters: what the coin counters show, told of the coins in flight;
    // flyCoinPrefab: the flying coin (its first child image is the picture);
    // coinCounter: where coins fly when the caller names no target (may be null).
    CoinAward(MessageCenter& coinCounters, engine::TweenManager& tweens, engine::Random& random,
              NodeTemplate flyCoinPrefab, engine::Node* coinCounter = nullptr);
    // Coins of flights cut short are shown at once.
    ~CoinAward() override;
    CoinAward(const CoinAward&) = delete;
    CoinAward& operator=(const CoinAward&) = delete;

    // How many coin pictures fly for an award of `count`.
    static int picturesFor(int count);

    // Flies the coins into flyTargetPos (usually "coin fly target" on the coin
    // counter); origin names the source for analytics. onFlyCompleted (may be
    // empty) runs after the last landing.
    void AddCoins(int count, engine::Node& flyTargetPos, const std::string& origin,
                  std::function<void()> onFlyCompleted);
    // The same, into the coin counter when flyTargetPos is null; with neither,
    // the coins are granted at once without a flight.
    void AddCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                  std::function<void()> onFlyCompleted) override;
    // Stores the coins now and keeps them off the counters until they fly.
    void HoldCoins(int count) override;
    // Flies coins stored by HoldCoins; nothing is stored again.
    void FlyHeldCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                      std::function<void()> onFlyCompleted) override;

private:
    // Flies coins already stored into the target.
    void fly(int count, engine::Node& flyTargetPos, const std::string& origin,
             std::function<void()> onFlyCompleted);

    // Moves coins of one flight between shown and still flying (negative:
    // landed) and tells the counters what to show.
    void showLater(int& flight, int coins);

    MessageCenter& coinCounters;
    engine::TweenManager& tweens;
    engine::Random& random;
    NodeTemplate flyCoinPrefab;
    engine::Node* coinCounter;
    // What this award's flights still carry, and what is held for a later flight.
    int flying = 0;
    int held = 0;
    // The board knows the coin flights by their interface.
    engine::InstanceClaim<CoinFlights> handle{CoinFlights::Instance, this};
};

}  // namespace game
