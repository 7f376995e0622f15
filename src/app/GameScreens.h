#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "screens/home/LevelLink.h"
#include "screens/level/BoardActions.h"
#include "screens/level/LevelScreenContext.h"
#include "screens/level/ScreenRoutes.h"

namespace engine {
class Node;
}

namespace game {

class GameApp;
class GameManager;
class PlayPage;
class PlayPageScreen;
class LevelPageLinks;
class MainPage;
class MoreLives;
class Loading;
class ButterFlyManager;
class FlyCoinEffectManager;
class CoinAward;

// Every screen of the game on the canvas, in drawing order (home, play
// screen, pop-ups, loading), wired to each other and to the board.
class GameScreens : public LevelLink {
public:
    GameScreens(GameApp& app, GameManager& board);
    ~GameScreens() override;
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // The loading screen runs these, one a frame, then opens the home screen.
    void startWithLoading(std::vector<std::function<void()>> steps);
    // Straight into a level, as the home screen's start would.
    void startLevel(int level);

    // LevelLink, for the home screen.
    void GoToLevel(int level) override;
    void releaseScene() override;
    void HidePlayPage() override;

    // Esc / the back key.
    void back();
    BoardActions& boardActions() { return board; }

private:
    void buildLevelScreens();
    void buildHome();
    void wireBoardHooks();
    void showHome(int stars);

    GameApp& app;
    GameManager& gm;
    BoardActions board;
    ScreenRoutes routes;
    engine::Node* playRoot = nullptr;
    engine::Node* homeRoot = nullptr;
    engine::Node* loadingRoot = nullptr;
    PlayPage* play = nullptr;
    std::unique_ptr<PlayPageScreen> playScreen;
    std::unique_ptr<LevelPageLinks> playLinks;
    std::unique_ptr<LevelScreenContext> levelContext;
    std::unique_ptr<MainPage> home;
    std::unique_ptr<MoreLives> moreLives;
    std::unique_ptr<Loading> loading;
    std::unique_ptr<FlyCoinEffectManager> flyEffects;
    std::unique_ptr<ButterFlyManager> butterflies;
    std::unique_ptr<CoinAward> coinAward;
};

}  // namespace game
