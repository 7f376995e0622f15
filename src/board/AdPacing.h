#pragma once

#include <functional>
#include <string>

#include "board/BoardContext.h"

namespace game {

class GameManager;

// When ads may interrupt play: an interstitial shows behind a short notice,
// never in the first two levels nor within the board's protection window
// after the last ad, and the 120 s timer decides when the next one may come
// during a level. The rewarded videos every screen asks for go through here
// too, and count as an ad for that window. The timestamps and switches are
// the board's own.
class AdPacing {
public:
    explicit AdPacing(GameManager& board);

    // An interstitial for a placement, unless protected or too early in the game.
    void ShowInterAD(const std::string& position);
    // A rewarded video; adClosed(rewarded) runs when it closes.
    void ShowReward(const std::string& position, std::function<void(bool)> adClosed);
    // Restarts the 120 s timer that allows the next in-level interstitial.
    void countDownInterAd();

private:
    GameManager& board;
    const BoardContext& ctx;
};

}  // namespace game
