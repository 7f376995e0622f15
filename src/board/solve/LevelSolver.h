#pragma once

#include <cstdint>
#include <string>

#include "board/solve/SolvePlayer.h"

namespace game {

class LevelSource;

// Plays one level as a player could, through the real board: the level is
// built and dropped in, then a player taps only cubes that show, one tap
// each time its thinking time has passed and the board takes taps again (or,
// for a player with a pace of its own, once it has found the cube it chose).
// The real tray merges, the shape tightens and shuffles itself; no booster
// is used and nobody revives. The level clock runs from the level's start,
// as the play screen's does.
class LevelSolver {
public:
    struct Game {
        int level = 1;
        Strategy strategy = Strategy::Greedy;
        std::uint64_t seed = 1;
        // Seconds a player takes to find and tap the next cube.
        float thinkSeconds = 1.0f;
        // The game steps frames of this many seconds (the window's are 1/60 s).
        float frameSeconds = 0.05f;
    };

    enum class End { Won, OutOfSpace, OutOfTime, NoCubeShows, TooLong, NotBuilt };

    struct Result {
        End end = End::NotBuilt;
        int cubes = 0;
        // The level clock's seconds, and what was left of them at the win.
        int levelSeconds = 0;
        float timeLeft = 0;
        int taps = 0;
        // The most cubes the tray held right after a tap.
        int trayPeak = 0;
        int shuffles = 0;
        // Cubes that merged away by the end.
        int cleared = 0;
        // Game seconds from the level's start to its end.
        float playedSeconds = 0;
        // Seconds of the level clock used by the end (all of them when it ran out).
        float clockUsed = 0;
        // A cube's side on a 540 x 960 screen, in pixels, as the shape landed.
        float picturePixels = 0;
        // The player's seconds from one tap to the next: the first, and the mean.
        float firstFindSeconds = 0;
        float meanFindSeconds = 0;
        bool won() const { return end == End::Won; }
    };

    explicit LevelSolver(LevelSource& levels);

    Result play(const Game& game);

    static std::string endName(End end);

private:
    LevelSource& levels;
};

}  // namespace game
