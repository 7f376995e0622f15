#include "board/solve/GreedyPlayer.h"

#include "board/solve/BoardSight.h"
#include "board/solve/TrayPlan.h"

namespace game {

CubeDesp* GreedyPlayer::choose(BoardSight& sight, const TrayPlan& tray) {
    // More of the fullest tray picture, when one of its cubes shows.
    for (auto& [type, inTray] : tray.fullestFirst()) {
        auto showing = sight.visibleOfType(type, 1);
        if (!showing.empty()) return showing.front();
    }
    // Else the first cube that shows, pictures in the order the shape lists them.
    for (auto& [type, cubes] : sight.byType()) {
        auto showing = sight.visibleOfType(type, 1);
        if (!showing.empty()) return showing.front();
    }
    return nullptr;
}

}  // namespace game
