#include "screens/home/ShopPage.h"
#include "screens/popup/PopWindow.h"

#include <utility>

#include "board/LevelBoard.h"
#include "board/LevelHandOvers.h"
#include "data/ApplicationModel.h"
#include "data/ClockStamp.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "screens/common/DailyKey.h"
#include "screens/home/CoinController.h"
#include "screens/home/Lives.h"
#include "screens/home/ProductGrants.h"
#include "screens/popup/WindowWiring.h"
#include "services/AdManager.h"
#include "services/IAPManager.h"
#include "services/StatisticsController.h"
#include "services/StorePackage.h"

namespace game {

namespace {

constexpr const char* ContentPath = "Scroll View/content";
constexpr const char* FreeButtonPath = "Scroll View/content/free coins/free btn";
constexpr const char* VideoButtonPath = "Scroll View/content/video coins/video btn";
constexpr const char* RemoveAdsPath = "Scroll View/content/remove ads";
constexpr const char* CoinsPath = "top bar/coins";
constexpr const char* FreeText = "Free";

// Every paid button below the content, with the product it sells.
const std::pair<const char*, const char*> PaidButtons[] = {
    {"special bundles/special bundle 1/buy btn", "Special Offer1"},
    {"special bundles/special bundle 2/buy btn", "Special Offer2"},
    {"special bundles/special bundle 3/buy btn", "Special Offer3"},
    {"special bundles/special bundle 4/buy btn", "Special Offer4"},
    {"bundles/master bundle/buy btn", "Master Bundle"},
    {"bundles/super bundle/buy btn", "Super Bundle"},
    {"bundles/mega bundle/buy btn", "Mega Bundle"},
    {"bundles/giant bundle/buy btn", "Giant Bundle"},
    {"bundles/legendary bundle/buy btn", "Legendary Bundle"},
    {"coin packs/150 coins/buy btn", "150 Coins"},
    {"coin packs/500 coins/buy btn", "500 Coins"},
    {"coin packs/1000 coins/buy btn", "1000 Coins"},
    {"remove ads/buy btn", "Remove Ads"},
};

// The button pictures: enabled and disabled.
struct ButtonLook {
    glm::vec4 fill, border;
};
const ButtonLook GreenBtn{{0.361f, 0.784f, 0.353f, 1.0f}, {0.184f, 0.541f, 0.180f, 1.0f}};
const ButtonLook GrayBtn{{0.722f, 0.690f, 0.659f, 1.0f}, {0.541f, 0.510f, 0.478f, 1.0f}};

void setLook(engine::Node* button, const ButtonLook& look) {
    auto* panel = button ? button->getComponent<engine::RoundedPanel>() : nullptr;
    if (!panel) return;
    panel->color = look.fill;
    panel->borderColor = look.border;
}

int nextBundle(int order) {
    return order + 1 > ShopPage::BundleCount ? 1 : order + 1;
}

}  // namespace

ShopPage::ShopPage(engine::Node& root, engine::TweenManager& tweens,
                   engine::RoutineScheduler& routines, const engine::Clock& clock,
                   MessageCenter& coinCounters)
    : page(root), tweens(tweens), routines(routines), clock(clock) {
    // Back closes the shop as its close button does, once the windows opened
    // over it are closed.
    backEntry = page.addComponent<PopWindow>(tweens);
    backEntry->contentParent = &page;
    backEntry->closePath = "top bar/close btn";
    freeBtn = WindowWiring::need(&page, FreeButtonPath);
    freeTextContent = WindowWiring::text(&page, std::string(FreeButtonPath) + "/text");
    vedioBtn = WindowWiring::need(&page, VideoButtonPath);
    for (int k = 1; k <= BundleCount; ++k)
        specialBundles.push_back(WindowWiring::need(
            &page,
            std::string(ContentPath) + "/special bundles/special bundle " + std::to_string(k)));
    // The balance follows the stored coins while the shop is open.
    if (engine::Node* coins = WindowWiring::need(&page, CoinsPath))
        coins->addComponent<CoinController>(coinCounters);
    page.setActive(false);
}

ShopPage::~ShopPage() {
    for (engine::RoutineId* routine : {&freeCoinCD, &vedioFreeCD, &bannerCor, &bundleCdCor})
        stop(*routine);
}

bool ShopPage::isShowing() const {
    return page.activeSelf();
}

void ShopPage::stop(engine::RoutineId& routine) {
    if (routine) routines.stop(routine);
    routine = 0;
}

void ShopPage::Show() {
    page.setActive(true);
    backEntry->enterStack();
    ++opening;
    watchingVideo = false;
    wireButtons();
    showPrices();
    RefreshPage();
    checkBundles();

    // Back to the top of the list, gliding.
    engine::Node* scrollNode = page.find("Scroll View");
    auto* scroll = scrollNode ? scrollNode->getComponent<engine::ScrollView>() : nullptr;
    if (scroll) {
        // A drag begun and ended at once stops any coasting.
        scroll->beginDrag();
        scroll->endDrag();
        tweens.killByTarget(scroll);
        tweens
            .to<float>([scroll] { return scroll->offset(); },
                       [scroll](float y) { scroll->setOffset(y); }, 0.0f, 1.0f)
            .setDelay(0.2f)
            .setEase(engine::EaseType::OutSine)
            .setTarget(scroll);
    }
    stop(bannerCor);
    bannerCor = routines.start(hideBanner(), &page);
}

void ShopPage::Hide() {
    stop(bannerCor);
    page.setActive(false);
    AdManager::Instance->ShowBanner();
}

void ShopPage::wireButtons() {
    WindowWiring::wire(&page, "top bar/close btn", [this] { Hide(); });
    WindowWiring::wire(&page, FreeButtonPath, [this] { OnFreeClick(); });
    WindowWiring::wire(&page, VideoButtonPath, [this] { OnVedioClick(); });
    WindowWiring::wire(&page, std::string(ContentPath) + "/restore btn",
                       [this] { OnRestoreClick(); });
    for (const auto& [path, product] : PaidButtons)
        WindowWiring::wire(&page, std::string(ContentPath) + "/" + path,
                           [this, product = std::string(product)] { OnPurchaseClick(product); });
}

void ShopPage::showPrices() {
    for (const auto& [path, product] : PaidButtons) {
        std::string price = StorePackage::Instance->priceText(product);
        WindowWiring::setText(&page, std::string(ContentPath) + "/" + path + "/price",
                              price.empty() ? "-" : price);
    }
    // Ads removed for good: nothing left to sell there.
    bool adsRemoved = AdManager::Instance->AdRemoved();
    WindowWiring::setActive(&page, RemoveAdsPath, !adsRemoved);
}

void ShopPage::hideRemoveAds() {
    WindowWiring::setActive(&page, RemoveAdsPath, false);
    if (isShowing()) checkBundles();
}

std::int64_t ShopPage::secondsSinceStamp(const char* key, std::int64_t absentAgo) const {
    auto* store = ApplicationModel::preferences();
    std::optional<std::int64_t> since =
        store ? ClockStamp::secondsSince(*store, key, clock) : std::nullopt;
    return since.value_or(absentAgo);
}

void ShopPage::RefreshPage() {
    canGetFree = false;
    if (vedioBtn) WindowWiring::setActive(vedioBtn, "loading ads", false);

    std::int64_t elapsed = secondsSinceStamp(GameConstant::LastFreeCoinTimeStamp, FreeCoinsSeconds);
    if (elapsed > FreeCoinsSeconds - 1) {
        canGetFree = true;
        if (freeTextContent) freeTextContent->text = FreeText;
        setLook(freeBtn, GreenBtn);
    } else {
        stop(freeCoinCD);
        freeCoinCD = routines.start(freeCountDown(FreeCoinsSeconds - elapsed), &page);
        setLook(freeBtn, GrayBtn);
    }

    int used = getTodayFreeVedioTimesConsumed();
    if (vedioBtn) {
        if (used > GameConstant::FreeVedioTimesDaily - 1) {
            setLook(vedioBtn, GrayBtn);
            WindowWiring::setActive(vedioBtn, "count down", true);
            WindowWiring::setActive(vedioBtn, "times", false);
            engine::DateTime now = clock.localNow();
            engine::DateTime lastSecond =
                engine::DateTime::fromFields(now.year(), now.month(), now.day(), 23, 59, 59);
            std::int64_t left =
                (lastSecond.seconds() * 1000 - DateTimeUtils::localCivilMilliseconds(clock)) / 1000;
            stop(vedioFreeCD);
            vedioFreeCD = routines.start(
                countDown(WindowWiring::text(vedioBtn, "count down/time"), left), &page);
        } else {
            setLook(vedioBtn, GreenBtn);
            WindowWiring::setActive(vedioBtn, "count down", false);
            WindowWiring::setActive(vedioBtn, "times", true);
        }
        // What a video gives, and how many are left today.
        WindowWiring::setText(vedioBtn, "times/gain",
                              std::string("+").append(std::to_string(VideoCoins)));
        WindowWiring::setText(vedioBtn, "times/left times",
                              std::to_string(GameConstant::FreeVedioTimesDaily - used));
    }
}

engine::Routine ShopPage::countDown(engine::Text* label, std::int64_t seconds) {
    // The end as the clock reads it: each second shows what is left by the
    // clock, within the length the countdown started with.
    const std::int64_t length = seconds;
    const std::int64_t endMs = DateTimeUtils::localCivilMilliseconds(clock) + seconds * 1000;
    while (seconds >= 0) {
        if (label) label->text = DateTimeUtils::countdownText(seconds, length);
        co_await engine::WaitSeconds(1);
        seconds = (endMs - DateTimeUtils::localCivilMilliseconds(clock)) / 1000;
        if (seconds > length) seconds = length;
    }
    // The button turns green at the next refresh.
    if (label) label->text = FreeText;
}

engine::Routine ShopPage::freeCountDown(std::int64_t seconds) {
    co_await countDown(freeTextContent, seconds);
    canGetFree = true;
}

void ShopPage::checkBundles() {
    for (engine::Node* panel : specialBundles)
        if (panel) panel->setActive(false);
    stop(bundleCdCor);
    auto* store = ApplicationModel::preferences();
    if (!store) return;

    std::int64_t elapsed = secondsSinceStamp(GameConstant::LastBundleStartStamp, 0);
    const bool stamped =
        DateTimeUtils::readStamp(*store, GameConstant::LastBundleStartStamp).has_value();
    int order = store->getInt(GameConstant::todayBundleOrder, 1);
    std::int64_t seconds;
    if (elapsed >= BundleSeconds) {
        // However long the shop stayed closed, the order moves on by one.
        order = nextBundle(order);
        store->setInt(GameConstant::todayBundleOrder, order);
        ClockStamp::writeNow(*store, GameConstant::LastBundleStartStamp, clock);
        seconds = BundleSeconds;
    } else {
        // Written back as read: the first opening stores them.
        store->setInt(GameConstant::todayBundleOrder, order);
        if (!stamped) ClockStamp::writeNow(*store, GameConstant::LastBundleStartStamp, clock);
        seconds = BundleSeconds - elapsed;
    }
    bundleCdCor = routines.start(bundleCountDown(seconds, order), &page);
}

engine::Routine ShopPage::bundleCountDown(std::int64_t seconds, int order) {
    // The first bundle removes ads: while ads are gone the next one shows in
    // its place, so the one-time part is never sold again.
    int shown = order;
    if (shown == 1 && AdManager::Instance->AdRemoved()) shown = nextBundle(shown);
    engine::Node* panel = order >= 1 && order <= BundleCount ? specialBundles[shown - 1] : nullptr;
    if (!panel) {
        engine::Log::error("the bundle order is invalid: " + std::to_string(order));
        co_return;
    }
    panel->setActive(true);
    engine::Text* label = WindowWiring::text(panel, "time limited/count down");
    while (true) {
        if (seconds <= 0) {
            int next = nextBundle(order);
            if (auto* store = ApplicationModel::preferences()) {
                store->setInt(GameConstant::todayBundleOrder, next);
                ClockStamp::writeNow(*store, GameConstant::LastBundleStartStamp, clock);
            }
            panel->setActive(false);
            bundleCdCor = routines.start(bundleCountDown(BundleSeconds, next), &page);
            co_return;
        }
        if (label) label->text = DateTimeUtils::countdownText(seconds, BundleSeconds);
        co_await engine::WaitSeconds(1);
        // Read from the stamp every second, so a clock jump shows at once.
        seconds = BundleSeconds - secondsSinceStamp(GameConstant::LastBundleStartStamp, 0);
    }
}

engine::Routine ShopPage::hideBanner() {
    while (true) {
        AdManager::Instance->HideBanner();
        co_await engine::NextFrame();
    }
}

engine::Node* ShopPage::coinFlyTarget() const {
    // Into the shop's own balance while it is open, else the home counter.
    return isShowing() ? page.find(std::string(CoinsPath) + "/coin fly target") : nullptr;
}

void ShopPage::OnFreeClick() {
    if (!canGetFree) return;
    // The coins and the time stamp in one write: a kill never leaves coins
    // that the next start pays again.
    bool stored = ApplicationModel::atomically([this] {
        CoinFlights::Instance->AddCoins(FreeCoins, coinFlyTarget(), "shop_free", nullptr);
        if (auto* store = ApplicationModel::preferences())
            ClockStamp::writeNow(*store, GameConstant::LastFreeCoinTimeStamp, clock);
    });
    if (!stored) return;
    canGetFree = false;
    RefreshPage();
}

void ShopPage::OnVedioClick() {
    if (watchingVideo) return;
    bool ready = AdManager::Instance->IsRewardReady("mute", "default");
    if (vedioBtn) WindowWiring::setActive(vedioBtn, "loading ads", !ready);
    int times = getTodayFreeVedioTimesConsumed();
    if (times > GameConstant::FreeVedioTimesDaily - 1) return;
    // The board asks for a video every time, so the placement's readiness is
    // reported as everywhere else, and shows one only when it is ready (the
    // quiet query above asks the same slot): a second tap then waits for
    // this one's close.
    watchingVideo = ready;
    LevelBoard::Instance->ShowReward(GameConstant::ShopCoins, [this](bool earned) {
        watchingVideo = false;
        if (!earned) return;
        bool stored = ApplicationModel::atomically([this] {
            CoinFlights::Instance->AddCoins(VideoCoins, coinFlyTarget(),
                                            GameConstant::FreeVedioReward, nullptr);
            todayAddOneFreeVedio(getTodayFreeVedioTimesConsumed() + 1);
        });
        if (!stored) return;
        RefreshPage();
    });
}

bool ShopPage::canPay() const {
    bool storeWorking = IAPManager::Instance->isPurchasing();
    return !(storeWorking && payingOpening == opening);
}

void ShopPage::OnPurchaseClick(const std::string& productName) {
    // A second tap while the store works buys nothing more.
    if (!canPay()) return;
    payingOpening = opening;
    // The purchase manager credits the product; the shop only shows it.
    LevelBoard::Instance->Purchase(productName, [this] {
        ApplicationModel::afterCommit([this] {
            if (isShowing()) showPrices();
        });
    });
}

void ShopPage::OnRestoreClick() {
    IAPManager::Instance->Restore([] {});
}

void ShopPage::OnUnlimitLivePurchased(int hours, const engine::Clock& clock) {
    Lives::OnUnlimitLivePurchased(hours, clock);
}

void ShopPage::obtainPropLog(const std::string& propName, const std::string& orig, int count) {
    StatisticsController::Instance->LogEventWithParam(
        GameConstant::PropObtain,
        {{"product_type", propName}, {"count", std::int64_t(count)}, {"origin", orig}});
}

std::string ShopPage::todayVideoKey() const {
    engine::DateTime today = DailyKey::today(clock);
    return std::string(GameConstant::TodayFreeVedioTimes) + std::to_string(today.year()) +
           std::to_string(today.month()) + std::to_string(today.day());
}

int ShopPage::getTodayFreeVedioTimesConsumed() const {
    auto* store = ApplicationModel::preferences();
    return store ? store->getInt(todayVideoKey(), 0) : 0;
}

void ShopPage::todayAddOneFreeVedio(int count) {
    if (auto* store = ApplicationModel::preferences()) store->setInt(todayVideoKey(), count);
}

}  // namespace game
