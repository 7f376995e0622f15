#include "board/AdPacing.h"

#include "board/GameManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "services/AdManager.h"

namespace game {

namespace {

const char* const GameType = "default";
// The notice stands this long before the interstitial covers the game.
constexpr float AdBreakSeconds = 0.5f;
constexpr float InterAdInterval = 120.0f;

}  // namespace

AdPacing::AdPacing(GameManager& board) : board(board), ctx(board.context()) {}

void AdPacing::ShowInterAD(const std::string& position) {
    // The first two levels stay free of interstitials.
    if (ctx.progress->currLevel() < 3) return;
    float now = static_cast<float>(ctx.clock->timeSinceLevelLoad());
    if (board.ADProtect >= now - board.lastAdTimeStamp) {
        engine::Log::debug("in protect");
        return;
    }
    engine::Log::debug("will show ad");
    if (!AdManager::Instance->IsInterReady(position, GameType)) return;

    if (board.adBreakGo) board.adBreakGo->setActive(true);
    ctx.tweens
        ->delayedCall(AdBreakSeconds,
                      [this, position] {
                          AdManager::Instance->ShowInter(position, GameType);
                          if (board.adBreakGo) board.adBreakGo->setActive(false);
                          board.lastAdTimeStamp =
                              static_cast<float>(ctx.clock->timeSinceLevelLoad());
                      })
        .setTarget(&board);
}

void AdPacing::ShowReward(const std::string& position, std::function<void(bool)> adClosed) {
    AdManager& ads = *AdManager::Instance;
    if (!ads.IsRewardReady(position, GameType)) return;
    ads.ShowReward(
        position,
        [this, adClosed = std::move(adClosed)](bool rewarded) {
            if (adClosed) adClosed(rewarded);
            if (rewarded)
                board.lastAdTimeStamp = static_cast<float>(ctx.clock->timeSinceLevelLoad());
        },
        GameType);
}

void AdPacing::countDownInterAd() {
    board.canShowInter = false;
    if (ctx.progress->currLevel() <= 2) return;
    ctx.tweens->killById("interadSeq");
    ctx.tweens->sequence()
        .setId("interadSeq")
        .appendInterval(InterAdInterval)
        .appendCallback([this] { board.canShowInter = true; });
}

}  // namespace game
