#include "screens/home/CoinAward.h"

#include <algorithm>
#include <cstdint>

#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "services/StatisticsController.h"

namespace game {

CoinAward::CoinAward(engine::TweenManager& tweens, engine::Random& random,
                     NodeTemplate flyCoinPrefab, std::function<void(const std::string&)> playSound)
    : tweens(tweens),
      random(random),
      flyCoinPrefab(std::move(flyCoinPrefab)),
      playSound(std::move(playSound)) {}

int CoinAward::picturesFor(int count) {
    return std::clamp(count / CoinsPerPicture, MinPictures, MaxPictures);
}

void CoinAward::AddCoins(int count, engine::Node& flyTargetPos, const std::string& origin,
                         std::function<void()> onFlyCompleted) {
    auto sound = playSound;
    auto landed = [sound](int share) {
        if (sound) sound("flystar");
        ApplicationModel::MakeVibrate(HapticKind::LightImpact);
        ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() + share);
    };
    auto completed = [count, origin, onFlyCompleted = std::move(onFlyCompleted)] {
        if (onFlyCompleted) onFlyCompleted();
        if (StatisticsController::Instance)
            StatisticsController::Instance->LogEventWithParam(
                GameConstant::CoinObtain,
                {{"product_type", origin}, {"coin_num", std::int64_t(count)}});
        // One more broadcast of the final count.
        ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt());
    };
    UIUtils::FlyDiamond(tweens, random, flyCoinPrefab, flyTargetPos, picturesFor(count), count,
                        landed, completed);
}

}  // namespace game
