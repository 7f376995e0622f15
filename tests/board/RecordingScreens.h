#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelHandOvers.h"
#include "board/PlayScreen.h"
#include "engine/core/InstanceClaim.h"
#include "engine/tween/TweenManager.h"

namespace boardtest {

// The screens and effects above the board, as the board sees them, for board
// tests: each call goes to the test's handler of that name, or does nothing.
// While it lives it is the Instance of every interface it implements.
struct RecordingScreens : game::PlayScreen,
                          game::ReviveScreen,
                          game::ButterflyFlights,
                          game::CoinFlights {
    explicit RecordingScreens(engine::TweenManager& tweens) : tweens(tweens) {}

    std::function<void(int seconds)> onShow;
    std::function<void()> onPauseTimeCD, onCalcuCombo, onSuccess, onTutor2, onTutor2Finished;
    std::function<void(glm::vec3, int order)> onFlyStar;
    std::function<void(bool)> onSetUndoState, onSetHintState;
    std::function<void(glm::vec2)> onTutor1;
    // The result-settling sequence of a won level; none: an empty one.
    std::function<engine::Sequence*()> onSettleResult;
    std::function<void(int stars)> onVictory;
    std::function<void(const std::string& reason)> onRevive;
    std::function<void(glm::vec3, int cell)> onButterfly;
    int starCount = 0;
    // The stars the time left would give.
    int timeStarCount = 0;
    // The free band the play screen reports (canvas units); none by default.
    std::optional<engine::UiRect> band;

    // The play screen.
    void Show(int seconds) override { call(onShow, seconds); }
    void Hide() override {}
    bool initing() const override { return false; }
    int stars() const override { return starCount; }
    int timeStars() const override { return timeStarCount; }
    void setLevelTime(int) override {}
    void OnContinueTimeCD() override {}
    void PauseTimeCD() override { call(onPauseTimeCD); }
    void CalcuCombo() override { call(onCalcuCombo); }
    void pauseComboCd() override {}
    void continueComboCd() override {}
    void flyStar(glm::vec3 from, int order) override { call(onFlyStar, from, order); }
    void SetUndoState(bool on) override { call(onSetUndoState, on); }
    void SetHintState(bool on) override { call(onSetHintState, on); }
    void Tutor1(glm::vec2 at) override { call(onTutor1, at); }
    void Tutor2() override { call(onTutor2); }
    void Tutor2Finished() override { call(onTutor2Finished); }
    void OnSuccess() override { call(onSuccess); }
    engine::Sequence& SettleResult() override {
        engine::Sequence* settle = onSettleResult ? onSettleResult() : nullptr;
        return settle ? *settle : tweens.sequence();
    }
    engine::Sequence& addExtraTime(int) override { return tweens.sequence(); }
    std::vector<engine::Node*> boosterWindows() const override { return {}; }
    std::optional<engine::UiRect> shapeBand() const override { return band; }

    // The hand-overs.
    void Show(const std::string& reason) override { call(onRevive, reason); }
    void Fly(glm::vec3 at, int cell, int) override { call(onButterfly, at, cell); }
    void AddCoins(int, engine::Node*, const std::string&, std::function<void()> done) override {
        if (done) done();
    }
    void HoldCoins(int) override {}
    void FlyHeldCoins(int, engine::Node*, const std::string&, std::function<void()> done) override {
        if (done) done();
    }

private:
    // VictoryScreen::Show and PlayScreen::Show share a name; this one has the stars.
    struct Victory : game::VictoryScreen {
        RecordingScreens* owner;
        explicit Victory(RecordingScreens* owner) : owner(owner) {}
        void Show(int stars) override { owner->call(owner->onVictory, stars); }
    };

    template <typename F, typename... A>
    void call(const F& handler, A... args) {
        if (handler) handler(args...);
    }

    engine::TweenManager& tweens;
    Victory victory{this};
    engine::InstanceClaim<game::PlayScreen> play{game::PlayScreen::Instance, this};
    engine::InstanceClaim<game::VictoryScreen> victoryHandle{game::VictoryScreen::Instance,
                                                             &victory};
    engine::InstanceClaim<game::ReviveScreen> revive{game::ReviveScreen::Instance, this};
    engine::InstanceClaim<game::ButterflyFlights> butterflies{game::ButterflyFlights::Instance,
                                                              this};
    engine::InstanceClaim<game::CoinFlights> coins{game::CoinFlights::Instance, this};
};

}  // namespace boardtest
