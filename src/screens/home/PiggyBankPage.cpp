#include "screens/home/PiggyBankPage.h"

#include "board/LevelBoard.h"
#include "board/LevelHandOvers.h"
#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "data/MusicController.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/common/DailyKey.h"
#include "screens/home/MainPage.h"
#include "screens/home/PiggyBankController.h"
#include "screens/home/StorePrice.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"

namespace game {

namespace {

constexpr const char* ProductName = "Piggy Bank";
constexpr const char* TipsSequenceId = "piggy tips ani";

}  // namespace

PiggyBankPage::PiggyBankPage(engine::Node& root, engine::Node& homeButton,
                             const engine::EngineServices& services)
    : page(root), services(services) {
    button = homeButton.addComponent<PiggyBankController>();
    pop = WindowWiring::attachPop(page, services.tweens);
    engine::Node* content = pop->contentParent;
    for (int i = 0; i < 3; ++i)
        pigs[i] = WindowWiring::need(content, "pigs/pig" + std::to_string(i + 1));
    if (engine::Node* fill = WindowWiring::need(content, "progress/fill"))
        piggyProgress = fill->getComponent<engine::Image>();
    piggyCoinsDesp = WindowWiring::text(content, "desp");
    currCoins = WindowWiring::text(content, "coins/count");
    purchaseBtn = WindowWiring::need(content, "purchase btn");
    greeBtn = WindowWiring::need(purchaseBtn, "green");
    grayBtn = WindowWiring::need(purchaseBtn, "gray");
    tips = WindowWiring::need(content, "tips");
    if (tips) tips->setActive(false);
    page.setActive(false);
}

PiggyBankPage::~PiggyBankPage() {
    services.tweens.killById(TipsSequenceId);
}

void PiggyBankPage::SetState() {
    button->SetState();
}

bool PiggyBankPage::todayIsNotified() {
    return DailyKey::isMarked(GameConstant::TodayNotifiedPiggyBank, services.clock);
}

void PiggyBankPage::TodayNotified() {
    DailyKey::mark(GameConstant::TodayNotifiedPiggyBank, services.clock);
}

bool PiggyBankPage::isShowing() const {
    return pop->isShown();
}

void PiggyBankPage::Show() {
    initPage();
    engine::Node* content = pop->contentParent;
    paidThisOpening = false;
    WindowWiring::wire(content, "purchase btn", [this] { Purchase(); });
    WindowWiring::wire(content, "close btn", [this] { Hide(); });
    WindowWiring::setText(content, "purchase btn/price", StorePrice::textOf(ProductName, "$1.99"));
    pop->DoPopShowAnimation([] { MusicController::PlayMusicByName("pig hh"); });
}

void PiggyBankPage::Hide() {
    if (isShowing()) pop->DoPopHideAnimation();
}

void PiggyBankPage::initPage() {
    const int coins = ApplicationModel::currPiggyNum();
    const int full = ApplicationModel::PiggyBankCapacity;
    if (currCoins) currCoins->text = std::to_string(coins);
    if (piggyProgress) {
        piggyProgress->setFillAmount(float(coins) / float(full));
        if (engine::Node* bar = piggyProgress->node()->parent()) bar->setActive(coins < full);
    }
    for (engine::Node* pig : pigs)
        if (pig) pig->setActive(false);
    engine::Node* stage = coins < BreakableCoins ? pigs[0] : coins < full ? pigs[1] : pigs[2];
    if (stage) stage->setActive(true);
    if (greeBtn) greeBtn->setActive(coins >= BreakableCoins);
    if (grayBtn) grayBtn->setActive(coins < BreakableCoins);
    if (currCoins)
        if (engine::Node* display = currCoins->node()->parent()) display->setActive(true);
    // Labels do not wrap: each text breaks its own line.
    if (piggyCoinsDesp)
        piggyCoinsDesp->text =
            coins < BreakableCoins ? "Collect at least " + std::to_string(BreakableCoins) +
                                         " coins to the Piggy Bank\nto buy it at a great deal!"
            : coins < full
                ? std::string(
                      "Break Piggy Bank to claim coins or collect\nmore coins for better deal!")
                : std::string("Piggy Bank is full, break it now\nfor best deal!");
}

void PiggyBankPage::Purchase() {
    if (ApplicationModel::currPiggyNum() >= BreakableCoins) {
        // One purchase an opening, however fast the button is tapped.
        if (paidThisOpening) return;
        paidThisOpening = true;
        LevelBoard::Instance->Purchase(ProductName, [this] { purchased(); });
        return;
    }
    // Not yet: the hint shows again for two seconds.
    if (!tips) return;
    tips->setActive(false);
    tips->setActive(true);
    services.tweens.killById(TipsSequenceId);
    services.tweens.delayedCall(TipsSeconds, [this] { tips->setActive(false); })
        .setId(TipsSequenceId);
}

void PiggyBankPage::purchased() {
    // The piggy bank's coins were credited with the purchase, from the
    // products' table; the page shows the empty bank once that is stored.
    ApplicationModel::afterCommit([this] {
        initPage();
        MainPage::Instance->RefreshPage();
    });
}

}  // namespace game
