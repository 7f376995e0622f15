#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineServices.h"
#include "screens/home/EconomyStandIns.h"

namespace engine {
class Node;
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

// Every screen of the game on the canvas, in drawing order (home, play
// screen, pop-ups, loading). The screens reach each other and the board
// through their Instance handles; this class only builds them and owns them.
class GameScreens {
public:
    GameScreens(GameApp& app, GameManager& board);
    ~GameScreens();
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // The loading screen runs these, one a frame, then opens the home screen.
    void startWithLoading(std::vector<std::function<void()>> steps);
    // Straight into a level, as the home screen's start would.
    void startLevel(int level);

private:
    void buildLevelScreens();
    void buildHome();

    GameApp& app;
    GameManager& gm;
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
    // Screens of the economy not built yet: each stands in as its Instance,
    // logging the requests (and keeping the offer's stored stamps).
    std::unique_ptr<HomeChestsStandIn> chests;
    std::unique_ptr<SpecialOfferStandIn> specialOffer;
    std::unique_ptr<PiggyBankStandIn> piggyBank;
    std::unique_ptr<ShopStandIn> shop;
    std::unique_ptr<SettingStandIn> settings;
};

}  // namespace game
