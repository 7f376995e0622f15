#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/LevelBoard.h"
#include "board/PlayScreen.h"
#include "data/PlayerValues.h"
#include "engine/core/Clock.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Node.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/HomeHandOvers.h"

namespace engine {
class Text;
}

namespace game {

class MessageCenter;
class LifesController;

// The home screen: the level button, the life and coin counters, the chests,
// the special-offer entry with its countdown, the piggy bank, remove-ads, shop
// and settings. Every return from a level comes back through Show, and every
// refresh runs the same checks in the same order: chests, the special offer,
// then remove-ads and the piggy bank.
class MainPage : public HomeScreen {
public:
    static inline engine::Link<MainPage> Instance{"MainPage"};

    // The offer entry's window: 48 hours from the offer's stamp.
    static constexpr int SpecialOfferSeconds = 172800;
    // The offer opens by itself from this level on.
    static constexpr int OfferAutoShowLevel = 6;
    // The piggy bank's pop-up shows from the count it can be bought at.
    static constexpr int PiggyShowCoins = static_cast<int>(PiggyBankBreakable);
    static constexpr int PiggyFullCoins = static_cast<int>(PiggyBankCapacity);

    // root: the node built from layouts/home.json.
    // coinCounters: what the coin counter shows.
    MainPage(engine::Node& root, engine::TweenManager& tweens, engine::RoutineScheduler& routines,
             const engine::Clock& clock, MessageCenter& coinCounters);
    ~MainPage();
    MainPage(const MainPage&) = delete;
    MainPage& operator=(const MainPage&) = delete;

    // The home screen's first start: the start button works, then a refresh.
    void Start();

    // Opens the home screen; stars won fly into the star chest first, and the
    // start button waits until they have landed.
    void Show(int stars) override;
    void RefreshPage();

    void OnStartGameClick();
    // Starts the current level when there is a life, else offers lives.
    void startGame() override;
    void OnShopCarClick();
    void OnCoinNotEnough();
    void OnSettingClick();
    // A pop-up of the home pop-ups' table: its button, wherever the home
    // layout has it, opens it from now on.
    void opensPopUp(std::string buttonPath, std::function<void()> open);
    // Restarts every life counter widget.
    void LivesChanged();
    // The buy-lives pop-up; onClosed (may be empty) runs when it has closed.
    void OnLivesNotEnough(std::function<void()> onClosed);

    engine::Routine countDownSpecialOffer(std::int64_t startSeconds);
    void checkSpGift();
    // Seconds left of the offer's window by the clock now (may be past either end).
    std::int64_t specialOfferSecondsLeft() const;
    std::int64_t secondsLeftFrom(engine::DateTime stamp) const;
    void checkRightItems();
    // The left column keeps no holes: its entries on show take the places
    // from the top down, whichever are hidden.
    void stackLeftColumn();

    engine::Node& root() const { return page; }

    bool canOperator = true;
    std::vector<LifesController*> lifesControllers;
    engine::RoutineId giftBoxCor = 0;
    engine::Node* piggyBank = nullptr;
    engine::Node* noAds = nullptr;
    engine::Node* limitBox = nullptr;
    engine::Text* specialOfferTime = nullptr;

private:
    void wireButtons();
    void onClick(const char* path, std::function<void()> handler);
    void showLevelNumber();

    // The buttons of the home pop-ups' table and what each opens.
    struct PopUpButton {
        std::string path;
        std::function<void()> open;
    };
    std::vector<PopUpButton> popUpButtons;

    engine::Node& page;
    engine::TweenManager& tweens;
    engine::RoutineScheduler& routines;
    const engine::Clock& clock;
    // The level screens know the home screen by its interface.
    engine::InstanceClaim<HomeScreen> homeHandle{HomeScreen::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<MainPage> instanceClaim{Instance, this};
};

}  // namespace game
