#pragma once

#include <string>

#include "engine/core/Log.h"

namespace game {

// The board and the play screen as the home screen starts and abandons levels.
class LevelLink {
public:
    virtual ~LevelLink() = default;
    // Builds the level and opens the play screen.
    virtual void GoToLevel(int level) = 0;
    // Clears the board.
    virtual void releaseScene() = 0;
    virtual void HidePlayPage() = 0;
};

// Until the board is reachable from here: logs the requests.
class LevelStandIn : public LevelLink {
public:
    void GoToLevel(int level) override {
        engine::Log::debug("board: GoToLevel " + std::to_string(level));
    }
    void releaseScene() override { engine::Log::debug("board: releaseScene"); }
    void HidePlayPage() override { engine::Log::debug("play page: Hide"); }
};

}  // namespace game
