#include "screens/level/RevivePage.h"

#include "board/LevelBoard.h"
#include "board/PlayScreen.h"
#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "data/MusicController.h"
#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/SpendOnce.h"
#include "screens/common/DailyKey.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/level/FailPage.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"
#include "services/AdManager.h"
#include "services/StatisticsController.h"

namespace game {

RevivePage* RevivePage::install(engine::Node& page, const engine::EngineServices& services) {
    return page.addComponent<RevivePage>(services);
}

RevivePage::RevivePage(const engine::EngineServices& services) : services(services) {}

RevivePage::~RevivePage() = default;

std::string RevivePage::todayKey() const {
    return DailyKey::of(TodayFreeReviveKey, services.clock);
}

bool RevivePage::todayFreeVedioRevive(int& timeLeft) const {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    const int used = store ? store->getInt(todayKey(), 0) : 0;
    timeLeft = GameConstant::ReviveFreeTimes - used;
    return used < GameConstant::ReviveFreeTimes;
}

void RevivePage::Show(const std::string& why) {
    reason = why;
    node()->setActive(true);
    initPage();
}

PopWindow* RevivePage::getReviveWindow(const std::string& windName) {
    if (auto found = reviveWindows.find(windName); found != reviveWindows.end())
        return found->second;
    engine::Node* window =
        engine::LayoutLoader::load("revivewindow/" + windName + ".json", *node());
    if (!window) return nullptr;
    window->setActive(false);
    PopWindow* pop = WindowWiring::attachPop(*window, services.tweens);
    reviveWindows[windName] = pop;
    return pop;
}

void RevivePage::initPage() {
    int timeLeft = 0;
    const bool free = todayFreeVedioRevive(timeLeft);
    std::string name;
    if (reason == OutTime)
        name = free ? "revive_timeout_vediofree" : "revive_timeout_no vedio";
    else if (reason == OutSpace)
        name = free ? "revive_spaceout_vediofree" : "revive_spaceout_no vedio";
    else
        return;

    PopWindow* wind = getReviveWindow(name);
    if (!wind) return;
    engine::Node* content = wind->contentParent;
    WindowWiring::wire(content, "close btn", [this, wind] { decline(wind); });
    if (free) {
        WindowWiring::setActive(content, "daily free/loading ads", false);
        WindowWiring::wire(content, "daily free", [this, wind] { OnDailyFreeClick(wind); });
        WindowWiring::setText(content, "daily free/daily tip/times", std::to_string(timeLeft));
    }
    // Spent once the price is stored: a revive that could not be kept may be tried again.
    WindowWiring::wire(content, "consume coins", engine::spendOnce([this, wind] {
                           const int before = ApplicationModel::CoinCnt();
                           OnConsumeCoinRevive(wind);
                           return ApplicationModel::CoinCnt() < before;
                       }));
    wind->DoPopShowAnimation();
}

void RevivePage::decline(PopWindow* wind) {
    MusicController::PlayMusicByName("fail");
    wind->DoPopHideAnimation([this] {
        node()->setActive(false);
        FailPage::Instance->Show();
        LevelBoard::Instance->LogFinish("fail", ApplicationModel::CurrLevel(), reason);
    });
}

void RevivePage::revive(PopWindow* wind) {
    wind->DoPopHideAnimation([this] {
        node()->setActive(false);
        ReviveLogic(reason);
    });
}

void RevivePage::OnDailyFreeClick(PopWindow* wind) {
    engine::Node* content = wind->contentParent;
    if (!AdManager::Instance->IsRewardReady("mute", "default")) {
        WindowWiring::setActive(content, "daily free/loading ads", true);
        return;
    }
    WindowWiring::setActive(content, "daily free/loading ads", false);
    LevelBoard::Instance->ShowReward(GameConstant::Revive, [this, wind](bool earned) {
        // A video closed early counts nothing and leaves the offer open.
        if (!earned) return;
        bool stored = ApplicationModel::atomically([this] {
            if (engine::PreferenceStore* store = ApplicationModel::preferences()) {
                const std::string key = todayKey();
                store->setInt(key, store->getInt(key, 0) + 1);
            }
        });
        if (!stored) return;
        revive(wind);
    });
    StatisticsController::Instance->LogEventWithParam(
        GameConstant::VedioBtnClick,
        {{"stage", std::to_string(ApplicationModel::CurrLevel())}, {"name", "revive"}});
}

void RevivePage::OnConsumeCoinRevive(PopWindow* wind) {
    if (ApplicationModel::CoinCnt() < GameConstant::RevivePrice) {
        ShopScreen::Instance->Show();
        return;
    }
    bool stored = ApplicationModel::atomically([] {
        ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() - GameConstant::RevivePrice);
    });
    if (!stored) return;
    revive(wind);
    StatisticsController::Instance->LogEventWithParam(
        GameConstant::ConsumeCoin,
        {{"product_type", "revive"},
         {"coin_num", static_cast<std::int64_t>(GameConstant::RevivePrice)}});
}

void RevivePage::ReviveLogic(const std::string& why) {
    if (why == OutSpace) {
        // The cubes go back out of the tray; play resumes half a second after.
        LevelBoard::Instance->OnRevive_NoSpace().appendInterval(0.5f).appendCallback(
            [] { PlayScreen::Instance->OnContinueTimeCD(); });
    } else if (why == OutTime) {
        PlayScreen::Instance->addExtraTime(GameConstant::ReviveAddTime).appendCallback([] {
            LevelBoard::Instance->OnRevive_NoTime();
            // Whatever the badge counted up to, the clock starts again at one minute.
            PlayScreen::Instance->setLevelTime(GameConstant::ReviveAddTime);
            PlayScreen::Instance->OnContinueTimeCD();
        });
    }
}

}  // namespace game
