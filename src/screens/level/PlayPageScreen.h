#pragma once

#include "screens/level/PlayScreen.h"

namespace game {

class PlayPage;

// The play screen as the pause, revive, victory and failure screens see it.
class PlayPageScreen : public PlayScreen {
public:
    explicit PlayPageScreen(PlayPage& page) : page(page) {}

    bool isInitingGame() const override;
    int currStars() const override;
    void setLevelTime(int seconds) override;
    void OnContinueTimeCD() override;
    void PauseTimeCD() override;
    void pauseComboCd() override;
    void continueComboCd() override;
    engine::Sequence& addExtraTime(int seconds) override;
    void Hide() override;
    std::vector<engine::Node*> boosterWindows() const override;

private:
    PlayPage& page;
};

}  // namespace game
