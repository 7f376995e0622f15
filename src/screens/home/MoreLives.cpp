#include "screens/home/MoreLives.h"

#include <algorithm>
#include <cstdint>

#include "board/LevelBoard.h"
#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpendOnce.h"
#include "engine/ui/Text.h"
#include "screens/home/Lives.h"
#include "screens/home/MainPage.h"
#include "screens/popup/PopWindow.h"
#include "services/AdManager.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

engine::Text* textAt(engine::Node& root, const char* path) {
    engine::Node* node = root.find(path);
    return node ? node->getComponent<engine::Text>() : nullptr;
}

void wire(engine::Node& root, const char* path, std::function<void()> handler) {
    if (engine::Node* node = root.find(path))
        if (auto* button = node->getComponent<engine::Button>())
            button->setOnClick(std::move(handler));
}

}  // namespace

MoreLives::MoreLives(engine::Node& root, engine::TweenManager& tweens,
                     engine::RoutineScheduler& routines, const engine::Clock& clock)
    : page(root), routines(routines), clock(clock) {
    pop = PopWindow::attach(page, tweens);
    lifeCountDesp = textAt(page, "content/lives/count");
    countDownText = textAt(page, "content/lives/time");
    vedioBtn = page.find("content/video btn");
    page.setActive(false);
}

MoreLives::~MoreLives() {
    if (timeCdCor) routines.stop(timeCdCor);
}

bool MoreLives::isShowing() const {
    return pop->isShown();
}

engine::Node* MoreLives::closeButton() const {
    return pop->FindContentChild("CloseBtn");
}

void MoreLives::Show() {
    if (vedioBtn)
        if (engine::Node* waiting = vedioBtn->find("loading ads")) waiting->setActive(false);
    pop->DoPopShowAnimation(nullptr);
    opened();
}

void MoreLives::HidePage() {
    hide([] {});
}

void MoreLives::hide(std::function<void()> whenHidden) {
    pop->DoPopHideAnimation(std::move(whenHidden));
}

void MoreLives::opened() {
    // Spent once the price is stored: a refill that could not be kept may be tried again.
    wire(page, "content/refill btn", engine::spendOnce([this] {
             const int before = ApplicationModel::CoinCnt();
             OnConsumeClick();
             return ApplicationModel::CoinCnt() < before;
         }));
    wire(page, "content/video btn", [this] { OnVedioClick(); });
    if (engine::Node* close = closeButton())
        if (auto* button = close->getComponent<engine::Button>())
            button->setOnClick([this] { HidePage(); });
    showCount();
    // The pop-up counts on the widgets' rules, with "Max" for a full stock.
    if (timeCdCor) routines.stop(timeCdCor);
    LifeView view;
    view.lifeCountDesp = lifeCountDesp;
    view.countDownText = countDownText;
    view.countDownCaption = textAt(page, "content/lives/next");
    view.fullText = "Max";
    view.withUnlimited = false;
    timeCdCor = routines.start(Lives::checkAndAddLife(view, clock), &page);
}

void MoreLives::showCount() {
    if (lifeCountDesp) lifeCountDesp->text = std::to_string(ApplicationModel::CurrLifes());
}

void MoreLives::OnConsumeClick() {
    if (ApplicationModel::CoinCnt() < GameConstant::Lives5Price) {
        hide([] { MainPage::Instance->OnCoinNotEnough(); });
        return;
    }
    // The price and the lives in one write: never paid for nothing.
    bool stored = ApplicationModel::atomically([] {
        ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() - GameConstant::Lives5Price);
        ApplicationModel::setCurrLifes(Lives::MaxLives);
    });
    if (!stored) return;
    OnLiveChanged();
    HidePage();
    StatisticsController::Instance->LogEventWithParam(
        GameConstant::ConsumeCoin, {{"product_type", std::string("lives")},
                                    {"coin_num", std::int64_t(GameConstant::Lives5Price)}});
}

void MoreLives::OnVedioClick() {
    if (!AdManager::Instance->IsRewardReady("mute", "default") && vedioBtn)
        if (engine::Node* waiting = vedioBtn->find("loading ads")) waiting->setActive(true);
    LevelBoard::Instance->ShowReward(GameConstant::MoreLives, [this](bool earned) {
        if (!earned) return;
        // The stock may have filled while the video played: five at most.
        bool stored = ApplicationModel::atomically([] {
            ApplicationModel::setCurrLifes(
                std::min(ApplicationModel::CurrLifes() + 1, Lives::MaxLives));
        });
        if (!stored) return;
        showCount();
        OnLiveChanged();
        HidePage();
    });
}

void MoreLives::OnLiveChanged() {
    MainPage::Instance->LivesChanged();
}

}  // namespace game
