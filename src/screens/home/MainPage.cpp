#include "screens/home/MainPage.h"

#include <iterator>

#include "engine/ui/RectTransform.h"

#include <cmath>

#include "data/ApplicationModel.h"
#include "data/DateTimeUtils.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/home/CoinController.h"
#include "screens/home/HomePhotoScale.h"
#include "screens/home/LifesController.h"
#include "screens/home/MoreLives.h"
#include "screens/home/NoAdButton.h"
#include "services/AdManager.h"

namespace game {

namespace {

// Where the home layout keeps what this page drives.
constexpr const char* StartButtonPath = "start btn";
constexpr const char* LevelLabelPath = "start btn/label";
constexpr const char* LivesPath = "top bar/lives";
constexpr const char* CoinsPath = "top bar/coins";
constexpr const char* LimitBoxPath = "left/limitBox";
constexpr const char* OfferTimePath = "left/limitBox/time";
constexpr const char* PiggyBankPath = "left/piggyBank";
constexpr const char* NoAdsPath = "left/noAds";
constexpr const char* GiftPath = "left/gift";
constexpr const char* BackgroundPath = "background";

}  // namespace

MainPage::MainPage(engine::Node& root, engine::TweenManager& tweens,
                   engine::RoutineScheduler& routines, const engine::Clock& clock,
                   MessageCenter& coinCounters)
    : page(root), tweens(tweens), routines(routines), clock(clock) {
    limitBox = page.find(LimitBoxPath);
    piggyBank = page.find(PiggyBankPath);
    noAds = page.find(NoAdsPath);
    if (engine::Node* time = page.find(OfferTimePath))
        specialOfferTime = time->getComponent<engine::Text>();

    // The widgets of the counters live on their nodes and follow the node's
    // active flag.
    if (engine::Node* lives = page.find(LivesPath)) {
        auto* widget = lives->addComponent<LifesController>(routines, clock);
        lifesControllers.push_back(widget);
    }
    if (engine::Node* coins = page.find(CoinsPath))
        coins->addComponent<CoinController>(coinCounters);
    if (noAds) noAds->addComponent<NoAdButton>();
    if (engine::Node* background = page.find(BackgroundPath)) {
        glm::vec2 screen = engine::Canvas::ReferenceSize;
        if (auto* canvas = page.getComponentInParent<engine::Canvas>()) screen = canvas->screenSize;
        background->addComponent<HomePhotoScale>(screen);
    }
    for (const char* path : {LimitBoxPath, PiggyBankPath, NoAdsPath, StartButtonPath})
        if (!page.find(path))
            engine::Log::error("the home layout has no \"" + std::string(path) + "\"");
}

MainPage::~MainPage() {
    if (giftBoxCor) routines.stop(giftBoxCor);
}

void MainPage::Start() {
    wireButtons();
    canOperator = true;
    RefreshPage();
}

void MainPage::Show(int stars) {
    page.setActive(true);
    wireButtons();
    // The level to play shows at once, also while stars fly.
    showLevelNumber();
    if (stars <= 0) {
        RefreshPage();
        return;
    }
    // The start button waits for the stars to land in the chest.
    canOperator = false;
    ChestsScreen::Instance->AddStarToChest(stars).appendCallback([this] { RefreshPage(); });
}

void MainPage::RefreshPage() {
    ChestsScreen::Instance->checkBoxes();
    checkSpGift();
    checkRightItems();
    showLevelNumber();
    canOperator = true;
}

std::int64_t MainPage::specialOfferSecondsLeft() const {
    return secondsLeftFrom(SpecialOfferScreen::Instance->GetSpOfferTimeStamp());
}

std::int64_t MainPage::secondsLeftFrom(engine::DateTime stamp) const {
    std::int64_t elapsedMs = DateTimeUtils::localCivilMilliseconds(clock) - stamp.seconds() * 1000;
    return SpecialOfferSeconds - elapsedMs / 1000;
}

void MainPage::checkSpGift() {
    SpecialOfferScreen& offer = *SpecialOfferScreen::Instance;
    auto remainingFrom = [this](engine::DateTime stamp) { return secondsLeftFrom(stamp); };
    std::int64_t remaining = remainingFrom(offer.GetSpOfferTimeStamp());
    // The window ended (maybe while the game was closed): the next offer starts now.
    if (remaining <= 0) {
        offer.OnSpecialOfferOrderAdd(clock.localNow());
        remaining = remainingFrom(offer.GetSpOfferTimeStamp());
    }
    // After a purchase the next offer starts at the coming midnight.
    if (remaining > SpecialOfferSeconds) {
        if (limitBox) limitBox->setActive(false);
        return;
    }
    if (giftBoxCor) routines.stop(giftBoxCor);
    giftBoxCor = 0;
    if (limitBox) limitBox->setActive(true);
    if (page.activeInHierarchy())
        giftBoxCor = routines.start(countDownSpecialOffer(remaining), &page);

    if (!offer.isTodayNotified() && ApplicationModel::CurrLevel() >= OfferAutoShowLevel) {
        offer.Show("limit");
        offer.todayNotified();
    }
}

engine::Routine MainPage::countDownSpecialOffer(std::int64_t startSeconds) {
    while (true) {
        // Read from the clock every second: a clock moved on (or back) shows at
        // once, within the window's length.
        if (startSeconds <= 0) {
            checkSpGift();
            co_return;
        }
        if (specialOfferTime)
            specialOfferTime->text =
                DateTimeUtils::countdownText(startSeconds, SpecialOfferSeconds);
        co_await engine::WaitSeconds(1);
        startSeconds = specialOfferSecondsLeft();
    }
}

void MainPage::stackLeftColumn() {
    engine::Node* column = page.find("left");
    if (!column) return;
    // The places of the layout, from the top.
    constexpr float Places[] = {260, 20, -230, -490};
    size_t next = 0;
    for (int i = 0; i < column->childCount() && next < std::size(Places); ++i) {
        engine::Node* entry = column->child(i);
        auto* rect = entry->getComponent<engine::RectTransform>();
        if (!entry->activeSelf() || !rect) continue;
        rect->setAnchoredPosition({rect->anchoredPosition().x, Places[next++]});
    }
}

void MainPage::checkRightItems() {
    if (noAds) noAds->setActive(!AdManager::Instance->AdRemoved());
    PiggyBankScreen& piggy = *PiggyBankScreen::Instance;
    piggy.SetState();
    stackLeftColumn();
    int coins = ApplicationModel::currPiggyNum();
    if (piggy.todayIsNotified()) {
        if (coins >= PiggyFullCoins) MusicController::PlayMusicByName("pig hh");
        return;
    }
    // The offer pop-up goes first; the piggy bank waits for a later refresh.
    if (coins >= PiggyShowCoins && !SpecialOfferScreen::Instance->isShowing()) {
        piggy.Show();
        piggy.TodayNotified();
    }
}

void MainPage::OnStartGameClick() {
    if (canOperator) startGame();
}

void MainPage::startGame() {
    if (ApplicationModel::CurrLifes() > 0) {
        page.setActive(false);
        LevelBoard::Instance->GoToLevel(ApplicationModel::CurrLevel());
        return;
    }
    OnLivesNotEnough([this] {
        PlayScreen::Instance->Hide();
        LevelBoard::Instance->releaseScene();
        Show(0);
    });
}

void MainPage::OnShopCarClick() {
    ShopScreen::Instance->Show();
}

void MainPage::OnCoinNotEnough() {
    ShopScreen::Instance->Show();
}

void MainPage::OnSettingClick() {
    SettingsScreen::Instance->Show();
}

void MainPage::opensPopUp(std::string buttonPath, std::function<void()> open) {
    popUpButtons.push_back({std::move(buttonPath), std::move(open)});
    onClick(popUpButtons.back().path.c_str(), popUpButtons.back().open);
}

void MainPage::LivesChanged() {
    for (LifesController* widget : lifesControllers)
        widget->Refresh();
}

void MainPage::OnLivesNotEnough(std::function<void()> onClosed) {
    MoreLives* popUp = &MoreLives::Instance.get();
    popUp->Show();
    // The close button ends this opening; what follows is the caller's.
    if (engine::Node* close = popUp->closeButton())
        if (auto* button = close->getComponent<engine::Button>())
            button->setOnClick([popUp, onClosed] { popUp->hide(onClosed); });
}

void MainPage::wireButtons() {
    onClick(StartButtonPath, [this] { OnStartGameClick(); });
    // The special offer has two entries, each telling the offer where it
    // opened from.
    onClick(LimitBoxPath, [] { SpecialOfferScreen::Instance->Show("limit"); });
    onClick(GiftPath, [] { SpecialOfferScreen::Instance->Show("unlimit"); });
    for (const PopUpButton& button : popUpButtons)
        onClick(button.path.c_str(), button.open);
    // The chest buttons are wired by the chests, remove-ads by its own button.
}

void MainPage::onClick(const char* path, std::function<void()> handler) {
    engine::Node* node = page.find(path);
    if (!node) return;
    if (auto* button = node->getComponent<engine::Button>()) button->setOnClick(std::move(handler));
}

void MainPage::showLevelNumber() {
    if (engine::Node* label = page.find(LevelLabelPath))
        if (auto* text = label->getComponent<engine::Text>())
            text->text = "Level " + std::to_string(ApplicationModel::CurrLevel());
}

}  // namespace game
