#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Sequence;
}

namespace game {

// The board as the screens see it: whether it takes input, whether the level
// is won, the boosters, the board side of the revives, the "game_finish"
// event and the start and release of a level. The board controller implements
// it and sets Instance while it lives; tests put a recording double there.
class LevelBoard {
public:
    static inline engine::Link<LevelBoard> Instance{"LevelBoard"};
    virtual ~LevelBoard() = default;

    // Taps and boosters are refused while the board animates.
    virtual bool canNotOperator() const = 0;
    virtual bool levelWon() const = 0;
    // A level is being played: cubes are still on the board.
    virtual bool hasCubes() const = 0;
    virtual void HintLogic() = 0;
    virtual void UndoLogic() = 0;

    // Board side of a revive after the clock ran out.
    virtual void OnRevive_NoTime() = 0;
    // Board side of a revive after the tray filled: the sequence that takes the
    // cubes back.
    virtual engine::Sequence& OnRevive_NoSpace() = 0;
    // The "game_finish" event: result, level, reason.
    virtual void LogFinish(const std::string& result, int lvid, const std::string& reason) = 0;

    // Builds a level (the play screen opens with it), or clears the board.
    virtual void GoToLevel(int lvid) = 0;
    virtual void releaseScene() = 0;

    // Every store purchase goes through here: a waiting sign, the store, an
    // alert and the "store_purchase_result" event; onPurchaseSuccess runs only
    // when the store grants the product.
    virtual void Purchase(const std::string& productName,
                          std::function<void()> onPurchaseSuccess) = 0;

    // Every rewarded video goes through here, so the ad pacing knows when the
    // last one was earned: adClosed(rewarded) runs once when the video closes;
    // without a ready video nothing shows and it never runs.
    virtual void ShowReward(const std::string& position, std::function<void(bool)> adClosed) = 0;

    // Where a world point shows on the main camera's viewport (0..1, y up).
    virtual glm::vec3 viewportPointOf(const glm::vec3& world) const = 0;
};

}  // namespace game
