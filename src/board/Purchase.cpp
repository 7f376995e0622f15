// Every store purchase of the game goes through the purchase flow of the
// services; the board owns only the waiting sign.
#include "board/GameManager.h"
#include "data/MusicController.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "services/PurchaseFlow.h"

namespace game {

namespace {

constexpr const char* WaitTweenId = "PurchashWaitShow";
// However long the store takes, the sign goes after this long.
constexpr float WaitSignSeconds = 5.0f;

}  // namespace

void GameManager::Purchase(const std::string& productName,
                           std::function<void()> onPurchaseSuccess) {
    PurchaseFlow::Buy(productName, std::move(onPurchaseSuccess),
                      {[this] {
                           MusicController::PlayMusicByName("button");
                           PurchashWaitShow();
                       },
                       [this] { PurchaseWaitHide(); }});
}

void GameManager::PurchashWaitShow() {
    if (!purchaseWait || !ctx.tweens) return;
    ctx.tweens->killById(WaitTweenId);
    purchaseWait->setActive(true);
    ctx.tweens->sequence()
        .setId(WaitTweenId)
        .appendInterval(WaitSignSeconds)
        .appendCallback([this] { purchaseWait->setActive(false); });
}

void GameManager::PurchaseWaitHide() {
    if (ctx.tweens) ctx.tweens->killById(WaitTweenId);
    if (purchaseWait) purchaseWait->setActive(false);
}

}  // namespace game
