#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/LevelHandOvers.h"
#include "board/PlayScreen.h"
#include "engine/core/InstanceClaim.h"

namespace engine {
class TweenManager;
}

namespace game {

// The screens above the board as a solver's game sees them: the level clock
// (started when the level is shown, paused when the tray is full, out of time
// one second after it shows 00:00, as the play screen's clock is) and the end
// of the game: the revive offer's reason. Nothing is drawn and no coin or
// butterfly flies. While it lives it is the Instance of the play screen, the
// revive offer, the victory window and the coin and butterfly flights.
class SolveScreens : public PlayScreen,
                     public ReviveScreen,
                     public ButterflyFlights,
                     public CoinFlights {
public:
    // A level clock above this many seconds never runs out.
    static constexpr int UnlimitedSeconds = 100000;

    explicit SolveScreens(engine::TweenManager& tweens);

    // The play page's free band for the shape on a 540 x 960 screen, in
    // canvas units: the solver's shapes stand where the game's would, so the
    // pictures come out the size a phone player sees.
    static engine::UiRect playBand() { return {{-540.0f, -427.5f}, {540.0f, 510.0f}}; }

    // Moves the level clock on by dt seconds of game time (while it runs).
    void advance(float dt);
    // The level's seconds as the board set them, and what is left of them.
    int levelSeconds() const { return levelTime; }
    float timeLeft() const { return static_cast<float>(levelTime) - elapsed; }
    // Seconds the clock has run (while it runs), timed or not.
    float elapsedSeconds() const { return elapsed; }
    bool outOfTime() const;
    // "out space" or "out time" once the revive offer was asked for; empty before.
    const std::string& reviveReason() const { return reason; }

    // The play screen.
    void Show(int seconds) override;
    void Hide() override {}
    std::optional<engine::UiRect> shapeBand() const override { return playBand(); }
    bool initing() const override { return false; }
    int stars() const override { return 0; }
    int timeStars() const override { return 0; }
    void setLevelTime(int seconds) override { levelTime = seconds; }
    void OnContinueTimeCD() override { running = true; }
    void PauseTimeCD() override { running = false; }
    void CalcuCombo() override {}
    void pauseComboCd() override {}
    void continueComboCd() override {}
    void flyStar(glm::vec3, int) override {}
    void SetUndoState(bool) override {}
    void SetHintState(bool) override {}
    void Tutor1(glm::vec2) override {}
    void Tutor2() override {}
    void Tutor2Finished() override {}
    void OnSuccess() override {}
    engine::Sequence& SettleResult() override;
    engine::Sequence& addExtraTime(int seconds) override;
    std::vector<engine::Node*> boosterWindows() const override { return {}; }

    // The revive offer: the game ends here, nobody revives.
    void Show(const std::string& why) override;

    // The flights: nothing flies; an award's completion runs at once.
    void Fly(glm::vec3, int, int) override {}
    void AddCoins(int, engine::Node*, const std::string&, std::function<void()> done) override {
        if (done) done();
    }
    void HoldCoins(int) override {}
    void FlyHeldCoins(int, engine::Node*, const std::string&, std::function<void()> done) override {
        if (done) done();
    }

private:
    // The victory window has nothing to show.
    struct Victory : VictoryScreen {
        void Show(int) override {}
    };

    engine::TweenManager& tweens;
    int levelTime = 0;
    float elapsed = 0;
    bool running = false;
    std::string reason;
    Victory victory;
    engine::InstanceClaim<PlayScreen> playHandle{PlayScreen::Instance, this};
    engine::InstanceClaim<ReviveScreen> reviveHandle{ReviveScreen::Instance, this};
    engine::InstanceClaim<VictoryScreen> victoryHandle{VictoryScreen::Instance, &victory};
    engine::InstanceClaim<ButterflyFlights> butterflyHandle{ButterflyFlights::Instance, this};
    engine::InstanceClaim<CoinFlights> coinHandle{CoinFlights::Instance, this};
};

}  // namespace game
