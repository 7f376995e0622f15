#include "screens/home/CoinAward.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "data/MessageCenter.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "services/StatisticsController.h"

namespace game {

CoinAward::CoinAward(MessageCenter& coinCounters, engine::TweenManager& tweens,
                     engine::Random& random, NodeTemplate flyCoinPrefab, engine::Node* coinCounter)
    : coinCounters(coinCounters),
      tweens(tweens),
      random(random),
      flyCoinPrefab(std::move(flyCoinPrefab)),
      coinCounter(coinCounter) {}

int CoinAward::picturesFor(int count) {
    return std::clamp(count / CoinsPerPicture, MinPictures, MaxPictures);
}

CoinAward::~CoinAward() {
    coinCounters.addCoinsInFlight(-flying);
}

void CoinAward::showLater(int& flight, int coins) {
    flight += coins;
    flying += coins;
    coinCounters.addCoinsInFlight(coins);
    coinCounters.sendMsgDiamondCntChange(ApplicationModel::CoinCnt());
}

void CoinAward::AddCoins(int count, engine::Node& flyTargetPos, const std::string& origin,
                         std::function<void()> onFlyCompleted) {
    // Stored before the flight, which starts once the coins are kept; the
    // counters keep the old count until the coins land.
    ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() + count);
    engine::Node* target = &flyTargetPos;
    ApplicationModel::afterCommit([this, count, target, origin, done = std::move(onFlyCompleted)] {
        fly(count, *target, origin, done);
    });
}

void CoinAward::HoldCoins(int count) {
    ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() + count);
    ApplicationModel::afterCommit([this, count] { showLater(held, count); });
}

void CoinAward::FlyHeldCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                             std::function<void()> onFlyCompleted) {
    // Never more than was held: the rest is not the player's.
    count = std::clamp(count, 0, held);
    showLater(held, -count);
    if (!flyTargetPos) flyTargetPos = coinCounter;
    if (flyTargetPos) {
        fly(count, *flyTargetPos, origin, std::move(onFlyCompleted));
        return;
    }
    if (onFlyCompleted) onFlyCompleted();
}

void CoinAward::fly(int count, engine::Node& flyTargetPos, const std::string& origin,
                    std::function<void()> onFlyCompleted) {
    auto stillFlying = std::make_shared<int>(0);
    showLater(*stillFlying, count);
    auto landed = [this, stillFlying](int share) {
        MusicController::PlayMusicByName("flystar");
        ApplicationModel::MakeVibrate(HapticKind::LightImpact);
        showLater(*stillFlying, -share);
    };
    auto completed = [this, stillFlying, count, origin,
                      onFlyCompleted = std::move(onFlyCompleted)] {
        // Whatever did not land (a flight that could not be made) shows now.
        showLater(*stillFlying, -*stillFlying);
        if (onFlyCompleted) onFlyCompleted();
        StatisticsController::Instance->LogEventWithParam(
            GameConstant::CoinObtain,
            {{"product_type", origin}, {"coin_num", std::int64_t(count)}});
        // One more broadcast of the final count.
        ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt());
    };
    UIUtils::FlyDiamond(tweens, random, flyCoinPrefab, flyTargetPos, picturesFor(count), count,
                        landed, completed);
}

void CoinAward::AddCoins(int count, engine::Node* flyTargetPos, const std::string& origin,
                         std::function<void()> onFlyCompleted) {
    if (!flyTargetPos) flyTargetPos = coinCounter;
    if (flyTargetPos) {
        AddCoins(count, *flyTargetPos, origin, std::move(onFlyCompleted));
        return;
    }
    engine::Log::warning("coins: no coin counter to fly " + std::to_string(count) + " coins to");
    ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() + count);
    if (onFlyCompleted) onFlyCompleted();
}

}  // namespace game
