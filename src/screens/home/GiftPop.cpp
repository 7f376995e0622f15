#include "screens/home/GiftPop.h"

#include <algorithm>

#include "board/LevelBoard.h"
#include "board/LevelHandOvers.h"
#include "data/ApplicationModel.h"
#include "data/ClockStamp.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/SpendOnce.h"
#include "engine/ui/Text.h"
#include "screens/common/DailyKey.h"
#include "screens/home/Lives.h"
#include "screens/home/MainPage.h"
#include "screens/home/StorePrice.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"
#include "services/AdManager.h"

namespace game {

namespace {

constexpr const char* LimitFace = "limit";
constexpr const char* GiftFace = "unlimit";

const GiftPop::Offer Offers[] = {
    {"Special Offer1", "$5.99"},
    {"Special Offer2", "$9.99"},
    {"Special Offer3", "$1.99"},
    {"Special Offer4", "$0.99"},
};

bool adsRemoved() {
    return AdManager::Instance->AdRemoved();
}

}  // namespace

const GiftPop::Offer& GiftPop::offer(int order) {
    return Offers[std::clamp(order, 1, GiftOrder) - 1];
}

GiftPop::GiftPop(engine::Node& root, const engine::EngineServices& services)
    : page(root), services(services) {
    pop = WindowWiring::attachPop(page, services.tweens);
    timeInfo = WindowWiring::text(pop->contentParent, "special offers/time");
    page.setActive(false);
}

GiftPop::~GiftPop() {
    if (countTimeCor) services.routines.stop(countTimeCor);
}

bool GiftPop::isShowing() const {
    return pop->isShown();
}

std::string GiftPop::face() const {
    return isShowing() ? shownFace : std::string();
}

std::string GiftPop::timeText() const {
    return timeInfo ? timeInfo->text : std::string();
}

void GiftPop::Show(const std::string& type) {
    shownFace = type;
    if (type == LimitFace)
        initLimitSpecialOffer();
    else if (type == GiftFace)
        initUnlimitSpecialOffer();
    WindowWiring::setText(pop->contentParent, "title/label",
                          type == GiftFace ? "A Gift" : "Special Offer");
    WindowWiring::wire(pop->contentParent, "close btn", [this] { Hide(); });
    pop->DoPopShowAnimation([this, type] {
        if (type == LimitFace) startCountdown();
    });
}

void GiftPop::Hide() {
    if (isShowing()) pop->DoPopHideAnimation();
}

void GiftPop::initLimitSpecialOffer() {
    const int order = getSpOfferOrder();
    engine::Node* content = pop->contentParent;
    WindowWiring::setActive(content, "special offers", true);
    WindowWiring::setActive(content, "gift unlimit", false);
    for (int k = 1; k <= OfferCount; ++k)
        WindowWiring::setActive(content, "special offers/special offer" + std::to_string(k),
                                k == order);
    WindowWiring::wire(
        content, "special offers/purchase", engine::actOnce([this, order] {
            if (order >= 1 && order <= OfferCount)
                purchaseSp(order);
            else
                engine::Log::error("the offer order is invalid: " + std::to_string(order));
        }));
    const Offer& shown = offer(order);
    WindowWiring::setText(content, "special offers/purchase/price",
                          StorePrice::textOf(shown.productName, shown.priceText));
    // The time left shows while the window grows; the countdown takes over once it is up.
    if (timeInfo && remainingSeconds() <= GameConstant::SpecialOfferTime)
        timeInfo->text =
            DateTimeUtils::countdownText(remainingSeconds(), GameConstant::SpecialOfferTime);
}

void GiftPop::initUnlimitSpecialOffer() {
    engine::Node* content = pop->contentParent;
    WindowWiring::setActive(content, "special offers", false);
    WindowWiring::setActive(content, "gift unlimit", true);
    WindowWiring::wire(content, "gift unlimit/purchase",
                       engine::actOnce([this] { purchaseSp(GiftOrder); }));
    const Offer& gift = offer(GiftOrder);
    WindowWiring::setText(content, "gift unlimit/purchase/price",
                          StorePrice::textOf(gift.productName, gift.priceText));
}

void GiftPop::startCountdown() {
    if (countTimeCor) services.routines.stop(countTimeCor);
    countTimeCor = 0;
    std::int64_t startTime = remainingSeconds();
    // A window that starts at midnight has no countdown yet.
    if (startTime <= GameConstant::SpecialOfferTime)
        countTimeCor = services.routines.start(countTime(startTime), &page);
}

engine::Routine GiftPop::countTime(std::int64_t startTime) {
    std::int64_t shown = startTime;
    while (true) {
        // Below zero, or a new window begun (the home screen's countdown moved
        // the rotation on first): the face follows.
        if (startTime < 0 || startTime > shown + 1) {
            // Whoever sees the window end first moves the rotation on; the home
            // screen's countdown may already have done so.
            if (remainingSeconds() <= 0) OnSpecialOfferOrderAdd(services.clock.localNow());
            initLimitSpecialOffer();
            startTime = remainingSeconds();
            if (startTime > GameConstant::SpecialOfferTime) co_return;
        }
        if (timeInfo)
            timeInfo->text =
                DateTimeUtils::countdownText(startTime, GameConstant::SpecialOfferTime);
        shown = startTime;
        co_await engine::WaitSeconds(1);
        // Read from the clock every second, so a clock jump shows at once.
        startTime = remainingSeconds();
    }
}

engine::DateTime GiftPop::GetSpOfferTimeStamp() {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) return services.clock.localNow();
    if (auto from = countsFrom()) return *from;
    ClockStamp::writeNow(*store, GameConstant::SpeicalOfferTimeStemp, services.clock);
    return *DateTimeUtils::readStamp(*store, GameConstant::SpeicalOfferTimeStemp);
}

std::optional<engine::DateTime> GiftPop::countsFrom() const {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) return std::nullopt;
    const char* key = GameConstant::SpeicalOfferTimeStemp;
    auto stamp = DateTimeUtils::readStamp(*store, key);
    // A bought offer's successor starts at the coming midnight and waits for it.
    const engine::DateTime comingMidnight = services.clock.localNow().date().addSeconds(24 * 3600);
    if (!stamp || *stamp == comingMidnight) return stamp;
    // Any other start is counted as every stamp is: on a clock moved back the
    // window restarts where it went back, never longer than 48 hours.
    return ClockStamp::origin(*store, key, services.clock);
}

int GiftPop::getSpOfferOrder() const {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    int order = store ? store->getInt(GameConstant::SpecialOfferOrder, 1) : 1;
    if (adsRemoved()) order = std::clamp(order, 2, OfferCount);
    return order;
}

void GiftPop::OnSpecialOfferOrderAdd(engine::DateTime date) {
    const int before = getSpOfferOrder();
    RestTimeTo(date);
    if (engine::PreferenceStore* store = ApplicationModel::preferences())
        store->setInt(GameConstant::SpecialOfferOrder, before >= OfferCount ? 1 : before + 1);
}

void GiftPop::RestTimeTo(engine::DateTime date) {
    if (engine::PreferenceStore* store = ApplicationModel::preferences())
        ClockStamp::write(*store, GameConstant::SpeicalOfferTimeStemp, date);
}

std::int64_t GiftPop::remainingSeconds() {
    GetSpOfferTimeStamp();
    return timeLeft().value_or(GameConstant::SpecialOfferTime);
}

std::optional<std::int64_t> GiftPop::timeLeft() const {
    auto stamp = countsFrom();
    if (!stamp) return std::nullopt;
    const std::int64_t elapsedMs =
        DateTimeUtils::localCivilMilliseconds(services.clock) - stamp->seconds() * 1000;
    return GameConstant::SpecialOfferTime - elapsedMs / 1000;
}

bool GiftPop::isTodayNotified() {
    return DailyKey::isMarked(GameConstant::TodayNotifiedSpecialOffer, services.clock);
}

void GiftPop::todayNotified() {
    DailyKey::mark(GameConstant::TodayNotifiedSpecialOffer, services.clock);
}

bool GiftPop::isTodayPurchased() const {
    return DailyKey::isMarked(GameConstant::TodayPurchaseSpecial, services.clock);
}

void GiftPop::todayPurchasedOneSpecial() {
    DailyKey::mark(GameConstant::TodayPurchaseSpecial, services.clock);
}

void GiftPop::purchaseSp(int order) {
    LevelBoard::Instance->Purchase(offer(order).productName, [this, order] { purchased(order); });
}

void GiftPop::purchased(int order) {
    todayPurchasedOneSpecial();
    if (order != GiftOrder) {
        // The bought offer ends today; the next one starts at the coming midnight.
        engine::DateTime midnight = services.clock.localNow().date().addSeconds(24 * 3600);
        OnSpecialOfferOrderAdd(midnight);
    }
    Hide();
    // What the offer gives was credited from the store's product table with
    // the purchase; the page shows it once stored.
    ApplicationModel::afterCommit([] { MainPage::Instance->RefreshPage(); });
}

}  // namespace game
