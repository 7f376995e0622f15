#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineServices.h"
#include "engine/core/Random.h"
#include "platform/DeviceInfo.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/home/HomePopups.h"

namespace engine {
class Node;
}

namespace platform {
class UrlOpener;
}

namespace game {

class GameApp;
class GameManager;
class PlayPage;
class MainPage;
class MoreLives;
class Loading;
class ButterFlyManager;
class FlyCoinEffectManager;
class CoinAward;
class Chests;
class ChestOpenedAnimation;
class GiftPop;
class ReviewPrompt;
class RateUtils;
class FeedbackUtils;
class ABTestUtils;
class AlertPage;
class ProductGrants;
class ConsentPrompt;
class TrackingConsent;

// Every screen of the game on the canvas, in drawing order (home, play
// screen, pop-ups, loading). The screens reach each other and the board
// through their Instance handles; this class only builds them and owns them.
class GameScreens {
public:
    GameScreens(GameApp& app, GameManager& board, TrackingConsent& consent);
    ~GameScreens();
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // The loading screen runs these, one a frame, then opens the home screen.
    void startWithLoading(std::vector<std::function<void()>> steps);
    // Straight into a level, as the home screen's start would.
    void startLevel(int level);

    // The alert pop-up, for the simulator's state.
    const AlertPage* alertPage() const { return alerts.get(); }

private:
    void buildLevelScreens();
    void buildHome();
    void buildHomeEconomy();
    // The rows of the home pop-ups' table that lie on this layer, in order.
    void buildHomePopups(HomePopupLayer layer);

    GameApp& app;
    GameManager& gm;
    TrackingConsent& consent;
    engine::EngineServices services;
    engine::Node* playRoot = nullptr;
    engine::Node* homeRoot = nullptr;
    engine::Node* loadingRoot = nullptr;
    PlayPage* play = nullptr;
    std::unique_ptr<MainPage> home;
    std::unique_ptr<MoreLives> moreLives;
    std::unique_ptr<Loading> loading;
    std::unique_ptr<FlyCoinEffectManager> flyEffects;
    std::unique_ptr<ButterFlyManager> butterflies;
    std::unique_ptr<CoinAward> coinAward;

    // ---- The home economy: chests, offers, piggy bank, settings, rating ----
    std::unique_ptr<platform::UrlOpener> urlOpener;
    // "Save a replay" of a session nobody records.
    NoReplay noReplay;
    engine::Random variantRandom;
    // On its own node of the scene, which owns it.
    ABTestUtils* abTest = nullptr;
    // This device, for the settings' version line and the feedback mail.
    platform::DeviceInfo device;
    std::unique_ptr<FeedbackUtils> feedback;
    std::unique_ptr<ChestOpenedAnimation> chestReward;
    std::unique_ptr<Chests> chests;
    std::unique_ptr<GiftPop> specialOffer;
    // The pop-ups behind the home buttons (the piggy bank, the settings, the
    // shop), built from their table.
    std::vector<HomePopup> homePopUps;
    std::unique_ptr<ReviewPrompt> reviewPrompt;
    std::unique_ptr<ConsentPrompt> consentPrompt;
    std::unique_ptr<RateUtils> rating;
    // ---- end of the home economy ----

    // --- the shop, the alerts and the purchases' waiting sign
    void buildStoreScreens();
    std::unique_ptr<AlertPage> alerts;
    std::unique_ptr<ProductGrants> productGrants;
    // --- end of the shop's part
};

}  // namespace game
