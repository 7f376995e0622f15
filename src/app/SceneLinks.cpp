#include "app/SceneLinks.h"

#include <stdexcept>

#include "board/GameManager.h"
#include "board/LevelBoard.h"
#include "board/LevelHandOvers.h"
#include "board/ObjectPool.h"
#include "board/PlayScreen.h"
#include "engine/core/Log.h"
#include "platform/UrlOpener.h"
#include "screens/common/FlyCoinEffectManager.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/home/ButterFlyManager.h"
#include "screens/home/ChestOpenedAnimation.h"
#include "screens/home/GiftPop.h"
#include "screens/home/MainPage.h"
#include "screens/home/MoreLives.h"
#include "screens/home/PiggyBankPage.h"
#include "screens/home/ShopPage.h"
#include "screens/level/FailPage.h"
#include "screens/level/PausePage.h"
#include "screens/level/PlayPage.h"
#include "screens/level/QuitConfirm.h"
#include "screens/level/RevivePage.h"
#include "screens/level/VictoryPage.h"
#include "services/AdManager.h"
#include "services/AlertPrompt.h"
#include "services/AnalyticsBackendManager.h"
#include "services/FeedbackUtils.h"
#include "services/Haptics.h"
#include "services/IAPManager.h"
#include "services/PurchaseGrants.h"
#include "services/PurchaseRestore.h"
#include "services/StatisticsController.h"
#include "services/StorePackage.h"

namespace game {

namespace {

template <typename T>
SceneLinks::Link linkOf(std::string name) {
    return {std::move(name), [] { return static_cast<void*>(T::Instance.linked()); },
            [](void* to) { T::Instance = static_cast<T*>(to); }};
}

}  // namespace

const std::vector<SceneLinks::Link>& SceneLinks::all() {
    static const std::vector<Link> links = {
        // The board and what it calls up to.
        linkOf<GameManager>("GameManager"),
        linkOf<LevelBoard>("LevelBoard"),
        linkOf<ObjectPool>("ObjectPool"),
        linkOf<PlayScreen>("PlayScreen"),
        linkOf<VictoryScreen>("VictoryScreen"),
        linkOf<ReviveScreen>("ReviveScreen"),
        linkOf<ButterflyFlights>("ButterflyFlights"),
        linkOf<CoinFlights>("CoinFlights"),
        // The level screens.
        linkOf<PlayPage>("PlayPage"),
        linkOf<PausePage>("PausePage"),
        linkOf<RevivePage>("RevivePage"),
        linkOf<VictoryPage>("VictoryPage"),
        linkOf<FailPage>("FailPage"),
        linkOf<QuitConfirm>("QuitConfirm"),
        linkOf<FlyCoinEffectManager>("FlyCoinEffectManager"),
        // The home screens, and the hand-overs the other screens know them by.
        linkOf<MainPage>("MainPage"),
        linkOf<MoreLives>("MoreLives"),
        linkOf<ShopPage>("ShopPage"),
        linkOf<GiftPop>("GiftPop"),
        linkOf<PiggyBankPage>("PiggyBankPage"),
        linkOf<ChestOpenedAnimation>("ChestOpenedAnimation"),
        linkOf<ButterFlyManager>("ButterFlyManager"),
        linkOf<HomeScreen>("HomeScreen"),
        linkOf<LivesOfferScreen>("LivesOfferScreen"),
        linkOf<RatingScreen>("RatingScreen"),
        linkOf<ShopScreen>("ShopScreen"),
        linkOf<SettingsScreen>("SettingsScreen"),
        linkOf<ChestsScreen>("ChestsScreen"),
        linkOf<PiggyBankScreen>("PiggyBankScreen"),
        linkOf<SpecialOfferScreen>("SpecialOfferScreen"),
        linkOf<ReplaySaver>("ReplaySaver"),
        // The services.
        linkOf<AdManager>("AdManager"),
        linkOf<IAPManager>("IAPManager"),
        linkOf<StorePackage>("StorePackage"),
        linkOf<PurchaseGrants>("PurchaseGrants"),
        linkOf<PurchaseRestore>("PurchaseRestore"),
        linkOf<AlertPrompt>("AlertPrompt"),
        linkOf<StatisticsController>("StatisticsController"),
        linkOf<AnalyticsBackendManager>("AnalyticsBackendManager"),
        linkOf<Haptics>("Haptics"),
        linkOf<FeedbackUtils>("FeedbackUtils"),
        linkOf<platform::UrlOpener>("UrlOpener"),
    };
    return links;
}

std::vector<std::string> SceneLinks::missing() {
    std::vector<std::string> names;
    for (const Link& link : all())
        if (!link.get()) names.push_back(link.name);
    return names;
}

void SceneLinks::check() {
    std::vector<std::string> names = missing();
    if (names.empty()) return;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    engine::Log::error("the scene started without its links: " + list);
    throw std::logic_error("the scene started without its links: " + list);
}

}  // namespace game
