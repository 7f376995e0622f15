#include "screens/level/BoardActions.h"

#include "engine/core/Log.h"

namespace game {

BoardActions BoardActions::standIn() {
    BoardActions actions;
    actions.OnRevive_NoTime = [] { engine::Log::debug("board: revive after time out"); };
    actions.OnRevive_NoSpace = []() -> engine::Sequence* {
        engine::Log::debug("board: revive after full tray");
        return nullptr;
    };
    actions.LogFinish = [](const std::string& result, int level, const std::string& reason) {
        engine::Log::debug("board: level " + std::to_string(level) + " finished: " + result +
                           (reason.empty() ? "" : " (" + reason + ")"));
    };
    actions.GoToLevel = [](int level) {
        engine::Log::debug("board: go to level " + std::to_string(level));
    };
    actions.releaseScene = [] { engine::Log::debug("board: release scene"); };
    actions.success = [] { return false; };
    actions.hasCubes = [] { return false; };
    return actions;
}

}  // namespace game
